#include "app/TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTextCursor>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "dialogs/KeyStatistics.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TDictionaryInfoDlg.h"
#include "dialogs/TErrorReportDlg.h"
#include "dialogs/TProgressForm.h"
#include "dialogs/TRecordDlg.h"
#include "dialogs/TStatisticsDlg.h"
#include "engine/AutoReplaceEngine.h"
#include "engine/ClaimableTriggerKeys.h"
#include "engine/EngineRequests.h"
#include "engine/HighestChar.h"
#include "app/LineLists.h"
#include "engine/MacroTagConverter.h"
#include "app/MainFormLayout.h"
#include "app/MainWindowPreferences.h"
#include "app/MainWindowTagDialogs.h"
#include "input/TInputTclTagDlg.h"
#include "store/ui/StayOnTop.h"
#include "app/MainWindowSession.h"
#include "input/TclInputBoxes.h"
#include "engine/OptionBits.h"
#include "app/SaveSettings.h"
#include "app/ScriptHost.h"
#include "app/TclScriptEvaluator.h"
#include "app/TcpCommandServer.h"
#include "app/TextToTypeBox.h"
#include "app/TextToTypeMemo.h"
#include "app/TApplication.h"
#include "app/TAssistantForm.h"
#include "app/TDictionaryTabBar.h"
#include "app/TEntryGrid.h"
#include "app/EntryBoxViews.h"
#include "app/EntryClipboard.h"
#include "app/EntryCommands.h"
#include "app/FindInEntries.h"
#include "app/FindInEntriesWidgets.h"
#include "app/PrintListing.h"
#include "dialogs/TXFindDialog.h"
#include "app/TGrabBar.h"
#include "app/THelpSystem.h"
#include "app/TMainMenu.h"
#include "app/TTv5HintBox.h"
#include "engine/TagSearch.h"
#include "engine/TypingDriver.h"
#include "scripting/TTclInterface.h"
#include "scripting/TclConsole.h"
#include "platform/Clipboard.h"
#include "store/core/EntryBlock.h"
#include "platform/Clock.h"
#include "platform/ClockTime.h"
#include "platform/Desktop.h"
#include "platform/FileDialogs.h"
#include "platform/Launcher.h"
#include "platform/Registry.h"
#include "platform/TrayIcon.h"
#include "platform/VirtualKeys.h"
#include "store/core/Cp1252.h"
#include "store/core/Cp1252Qt.h"
#include "store/core/DateTime.h"
#include "store/core/Exceptions.h"
#include "store/core/IniFile.h"
#include "store/core/KeywordCollator.h"
#include "store/core/PathUtils.h"
#include "store/ui/EntryText.h"
#include "store/ui/MemoText.h"
#include "store/ui/PostClick.h"
#include "store/ui/TMessageDialog.h"
#include "store/ui/WindowPlacement.h"

namespace tv {

TMainForm* MainForm = nullptr;

namespace {

const QString kProductCaption = QStringLiteral("Tavelkorn");
const QString kVersion = QStringLiteral("10.14");
constexpr const char* kHelpFileName = "tv10.chm";
constexpr const char* kIniFileName = "Tavelkrn.ini";
constexpr const char* kGuideFileName = "Tv10HowToGuide.pdf";
constexpr const char* kConverterFileName = "Tvcnv";
constexpr int kPanelColour = 16777088;

QColor colourOf(int32_t colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

void paintBackground(QWidget* widget, int32_t colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colourOf(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QFont fontOf(const FontSpec& spec, const QFont& base) {
    QFont font = base;
    if (!spec.family.empty()) font.setFamily(QString::fromStdString(spec.family));
    if (spec.size > 0) font.setPointSize(spec.size);
    font.setBold(spec.bold);
    return font;
}

FontSpec specOf(const QFont& font) {
    return {font.pointSize(), font.family().toStdString(), font.bold()};
}

ControlBox boxOf(const QWidget* w) { return {w->x(), w->y(), w->width(), w->height()}; }

void place(QWidget* w, const ControlBox& box) { w->setGeometry(box.left, box.top, box.width, box.height); }

QLabel* label(const QString& text, QWidget* parent, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->adjustSize();
    l->move(left, top);
    return l;
}

QToolButton* toolButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& hint, int left) {
    auto* b = new QToolButton(parent);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(hint);
    b->setGeometry(left, 4, 25, 25);
    return b;
}

// The icon of the notification area: the product's initial on the panels' colour.
QIcon productIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(colourOf(kPanelColour));
    QPainter painter(&pixmap);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(24);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("T"));
    return QIcon(pixmap);
}

bool isFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The clipboard the program uses at the moment of each call (tests put their own in).
class CurrentClipboardProxy : public Clipboard {
public:
    std::optional<QString> text() override { return currentClipboard().text(); }
    bool setText(const QString& text) override { return currentClipboard().setText(text); }
    std::optional<QByteArray> data(const QString& format) override { return currentClipboard().data(format); }
    bool setData(const QString& format, const QByteArray& bytes) override {
        return currentClipboard().setData(format, bytes);
    }
    bool hasFormat(const QString& format) override { return currentClipboard().hasFormat(format); }
    void clear() override { currentClipboard().clear(); }
};

// The engine's three steps of a key event, as the key router calls them.
class EngineRoute : public KeyRouteEngine {
public:
    explicit EngineRoute(AutoReplaceEngine& engine) : engine_(engine) {}
    int AutoReplaceKeyDown(uint8_t virtualKey, bool shift, bool ctrl, bool alt) override {
        return engine_.AutoReplaceKeyDown(virtualKey, shift, ctrl, alt);
    }
    int AutoReplaceGetText(std::string& text) override { return engine_.AutoReplaceGetText(text); }
    void AutoReplaceShowHint() override { engine_.AutoReplaceShowHint(); }

private:
    AutoReplaceEngine& engine_;
};

constexpr uint32_t kExclamationBeep = 0x30;
constexpr int kKeyDownFlag = 1;
constexpr int kKeyUpFlag = 2;
constexpr uint8_t kVkSpace = 0x20;
constexpr uint8_t kVkEscape = 0x1B;
constexpr uint8_t kVkF1 = 0x70;
constexpr int kSuggestionKeys = 9;
constexpr uint32_t kDelayedStateStepMs = 500;

// Scan codes of the standard PC keyboard for the keys the program synthesises itself.
uint8_t scanCodeOf(uint8_t virtualKey) {
    switch (virtualKey) {
    case vk::Back: return 0x0E;
    case vk::Tab: return 0x0F;
    case vk::Return: return 0x1C;
    case vk::Shift: return 0x2A;
    case vk::Control: return 0x1D;
    case vk::Menu: return 0x38;
    case kVkEscape: return 0x01;
    case kVkSpace: return 0x39;
    default: return 0;
    }
}

// A virtual key as a Qt key, for the keys posted to the program's own memos.
int qtKeyOf(uint8_t virtualKey) {
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) return virtualKey;
    switch (virtualKey) {
    case vk::Back: return Qt::Key_Backspace;
    case vk::Tab: return Qt::Key_Tab;
    case vk::Return: return Qt::Key_Return;
    case kVkEscape: return Qt::Key_Escape;
    case kVkSpace: return Qt::Key_Space;
    default: return Qt::Key_unknown;
    }
}

QString keyTextOf(uint8_t virtualKey) {
    switch (virtualKey) {
    case vk::Tab: return QStringLiteral("\t");
    case vk::Return: return QStringLiteral("\r");
    case kVkSpace: return QStringLiteral(" ");
    default:
        if (virtualKey >= '0' && virtualKey <= '9') return QString(QChar(virtualKey));
        if (virtualKey >= 'A' && virtualKey <= 'Z') return QString(QChar(virtualKey)).toLower();
        return {};
    }
}

} // namespace

// ---- Creation

TMainForm::TMainForm(TMainFormServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)) {
    if (!services_.fileSystem) {
        localFileSystem_ = std::make_unique<LocalFileSystemView>();
        services_.fileSystem = localFileSystem_.get();
    }
    MainForm = this;
    setWindowTitle(kProductCaption);
    CreateControls();
    gridOwnFont_ = specOf(Grid->font());
    settings_ = std::make_unique<MainSettings>(*this, *services_.hooks);
    FileDialogs& fileDialogs = services_.fileDialogs ? *services_.fileDialogs : CurrentFileDialogs();
    FileSteps& fileSteps = services_.fileSteps ? *services_.fileSteps : FileSteps::Real();
    controller_ = std::make_unique<DictionaryController>(*this, settings_->values(), fileDialogs, fileSteps, this);
    converter_ = std::make_unique<MacroTagConverter>(MacroTagContext{*services_.clock, QLocale(), nullptr});
    static CurrentClipboardProxy clipboardProxy;
    engineRequests_ = std::make_unique<EngineRequests>(controller_->Dictionary(), *this, *this, clipboardProxy);
    engineRequests_->SetPostedWake([this] {
        QMetaObject::invokeMethod(this, [this] { engineRequests_->RunPostedRequests(); }, Qt::QueuedConnection);
    });
    typing_ = std::make_unique<TypingDriver>(*this, *services_.hooks, *services_.clock);
    session_ = std::make_unique<MainWindowSession>(*this);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { session_->SetQuitting(); });
    keywordBoxView_ = std::make_unique<KeywordBoxWidgetView>(KeywordEdit);
    textToTypeView_ = std::make_unique<TextToTypeWidgetView>(Memo1);
    entries_ = std::make_unique<EntriesController>(controller_->Dictionary(), settings_->values(), controller_->Tabs(),
                                                   *this, *Grid, *keywordBoxView_, *textToTypeView_);
    Grid->Attach(controller_->Dictionary(), settings_->values());
    Grid->SetController(entries_.get());
    entryCommands_ = std::make_unique<EntryCommands>(*this, *controller_, settings_->values(), hotKeyTable_,
                                                     *entries_, this);
    entryCommands_->SetPendingEntrySource([this] { return engineRequests_->TakePendingEntry(); });
    entryClipboard_ = std::make_unique<EntryClipboard>(*this, *controller_, *entries_, *entryCommands_, hotKeyTable_,
                                                       clipboardProxy);
    entryCommands_->SetClipboard(entryClipboard_.get());
    CreateFindInEntries();
    printListing_ = std::make_unique<PrintListing>(*this, *controller_, fileDialogs, *services_.clock,
                                                   [this] { SetHookState(FSM_OWNWINDOW); });
    TabSet1 = new TDictionaryTabBar(controller_->Tabs(), DictionaryPnl);
    TabSet1->setFixedHeight(22);
    TabSet1->setAutoFillBackground(true);
    paintBackground(TabSet1, kPanelColour);
    CreateMenus();
    textToTypeBox_ = std::make_unique<TextToTypeBox>(TextToTypeBoxParts{
        InputPnl, TextToTypeLbl, static_cast<TextToTypeMemo*>(Memo1), KeywordEdit, Menu->ShowTextToTypeBox1, this,
        &settings_->values().showTextToTypeBox, [this] { return GetLastTypedText(); }});
    connect(Menu->ShowTextToTypeBox1, &QAction::triggered, this, [this] { textToTypeBox_->ShowTexttoTypebox1Click(); });
    connect(Menu->TclScript1, &QAction::triggered, this, [this] { RunTclScript1Click(CommandSender::MenuItem); });
    CreateMessages();
    fileShortcuts_ = std::make_unique<FileShortcutRunner>(*this, *ExecuteErrorMsg, this);
    preferences_ = std::make_unique<MainWindowPreferences>(
        *services_.hooks,
        MainWindowPreferencesParts{[this] {
                                       BuildShortcutsMenu();
                                       UpdateClaimableKeys();
                                   },
                                   [this] { return controller_->CurrentFile(); },
                                   [this] { return controller_->ChooseLinkFile(); }});
    ConnectPreferencesCommands();
    resize(kDesignWidth, kDesignHeight);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    qApp->installEventFilter(this);
}

void TMainForm::CreateControls() {
    MainPnl = new QWidget(this);
    setCentralWidget(MainPnl);

    InputPnl = new QFrame(MainPnl);
    paintBackground(InputPnl, kPanelColour);
    KeywordLbl = label(QStringLiteral("<u>K</u>eyword"), InputPnl, 8, 6);
    KeywordEdit = new QLineEdit(InputPnl);
    KeywordEdit->setMaxLength(32);
    KeywordEdit->setToolTip(QStringLiteral("Use Up, Down, Ctrl+Left, Ctrl+Right Arrow keys to navigate"));
    KeywordEdit->setGeometry(8, 22, 200, 21);
    AutoReplaceLbl = label(QStringLiteral("<u>A</u>utoReplace"), InputPnl, 100, 6);
    AutoReplaceChk = new QCheckBox(QStringLiteral("     A"), InputPnl);
    QFont bold = AutoReplaceChk->font();
    bold.setBold(true);
    AutoReplaceChk->setFont(bold);
    AutoReplaceChk->setChecked(true);
    AutoReplaceChk->setToolTip(
        QStringLiteral("Check this box to enable automatic replacement of keywords while you type"));
    AutoReplaceChk->adjustSize();
    AutoReplaceChk->move(160, 4);
    AutoReplaceALbl = label(QStringLiteral("A"), InputPnl, 150, 6);
    AutoReplaceALbl->hide();
    TextToTypeLbl = label(QStringLiteral("Te<u>x</u>t to Type"), InputPnl, 8, 50);
    Memo1 = new TextToTypeMemo(InputPnl);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setGeometry(8, 66, kDesignWidth - 16, kInputPanelHeight - 70);
    TypeItBtn = new QPushButton(QStringLiteral("Type It"), InputPnl);
    TypeItBtn->setDefault(true);
    TypeItBtn->setEnabled(false);
    TypeItBtn->setGeometry(kDesignWidth - 83, 20, 75, 25);
    HideBtn = new QPushButton(QStringLiteral("Hide"), InputPnl);
    HideBtn->setToolTip(QStringLiteral("Hide and activate Tavelkorn"));
    HideBtn->setGeometry(kDesignWidth - 83, 50, 75, 25);
    TestLbl = label(QStringLiteral("agqM"), InputPnl, 0, 0);
    TestLbl->hide();

    DictionaryPnl = new QFrame(MainPnl);
    paintBackground(DictionaryPnl, kPanelColour);
    DictionaryLbl = label(QStringLiteral("Dictio<u>n</u>ary:"), DictionaryPnl, 8, 10);
    OpenBitBtn = toolButton(DictionaryPnl, QStyle::SP_DialogOpenButton, QStringLiteral("Open Dictionary"), 80);
    SaveBitBtn = toolButton(DictionaryPnl, QStyle::SP_DialogSaveButton, QStringLiteral("Save Dictionary"), 106);
    AddBitBtn = toolButton(DictionaryPnl, QStyle::SP_FileIcon, QStringLiteral("Add a New Entry to Dictionary"), 140);
    ModifyBitBtn =
        toolButton(DictionaryPnl, QStyle::SP_FileDialogDetailedView, QStringLiteral("Modify Selected Entry"), 166);
    RemoveBitBtn = toolButton(DictionaryPnl, QStyle::SP_TrashIcon,
                              QStringLiteral("Remove (cut) selected entries and place them in the clipboard."), 192);
    DictLinksSpeedButton =
        toolButton(DictionaryPnl, QStyle::SP_FileLinkIcon, QStringLiteral("Enable Dictionary Links"), 226);
    PreferencesBitBtn = toolButton(DictionaryPnl, QStyle::SP_FileDialogInfoView, QStringLiteral("Preferences"), 252);
    Grid = new TEntryGrid(DictionaryPnl);
    Grid->move(8, 34);

    GrabBar = new TGrabBar(MainPnl);
    GrabBar->SetThickness(kGrabBarThickness);
    GrabBar->setToolTip(QStringLiteral("Drag this bar to resize the panels"));
    GrabBar->OnRealign = [this] { LayoutMainPanel(); };
    GrabBar->SetBounds(QRect(0, kInputPanelHeight, MainPnl->width(), kGrabBarThickness));
    GrabBar->SetWindowA(InputPnl);
    GrabBar->SetWindowB(DictionaryPnl);

    for (QWidget* w : {MainPnl, static_cast<QWidget*>(InputPnl), static_cast<QWidget*>(DictionaryPnl)}) {
        w->installEventFilter(this);
    }
    AutoReplaceLbl->installEventFilter(this);
    connect(AutoReplaceChk, &QCheckBox::toggled, this, [this] { AutoReplaceChkClick(); });
    connect(HideBtn, &QPushButton::clicked, this, [this] { HideBtnClick(); });
    connect(TypeItBtn, &QPushButton::clicked, this, [this] { TypeItBtnClick(); });
    connect(KeywordEdit, &QLineEdit::textChanged, this, [this] { KeywordEditChange(); });
    KeywordEdit->setFocus();
}

void TMainForm::CreateMenus() {
    Menu = std::make_unique<TMainMenu>(menuBar(), this);
    connect(Menu->Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
    connect(Menu->RunFileConverter1, &QAction::triggered, this, [this] { RunFileConverter1Click(); });
    connect(Menu->Info1, &QAction::triggered, this, [this] { Info1Click(); });
    connect(Menu->Help1, &QMenu::aboutToShow, this, [this] { Help1Click(); });
    connect(Menu->Contents1, &QAction::triggered, this, [this] { Contents1Click(); });
    connect(Menu->HowtoGuide1, &QAction::triggered, this, [this] { HowtoGuide1Click(); });
    connect(Menu->WarrantyandLicenseAgreement1, &QAction::triggered, this,
            [this] { WarrantyandLicenseAgreement1Click(); });
    connect(Menu->ViewConfiguration1, &QAction::triggered, this, [this] { ViewConfiguration1Click(); });
    connect(Menu->About1, &QAction::triggered, this, [this] { About1Click(); });
    connect(Menu->Statistics1, &QAction::triggered, this, [this] { Stats1Click(); });
    connect(Menu->TrayOpenOpt, &QAction::triggered, this, [this] { TrayOpenOptClick(); });
    connect(Menu->TrayCloseOpt, &QAction::triggered, this, [this] { TrayCloseOptClick(); });
    connect(Menu->Tray2StopRecording, &QAction::triggered, this, [this] { Tray2StopRecordingClick(); });
    connect(Menu->Tray2CancelRecording, &QAction::triggered, this, [this] { Tray2CancelRecordingClick(); });
    ConnectFileCommands();
    ConnectEntryCommands();
    if (TrayIcon* tray = services_.tray) {
        tray->setIcon(productIcon());
        tray->setCaption(kProductCaption);
        tray->setMenu(Menu->TrayPopupMenu);
        tray->OnClick = [this] { TrayOpenOptClick(); };
        tray->OnDblClick = [this] { TrayOpenOptClick(); };
    }
}

void TMainForm::CreateMessages() {
    AlreadyRunningMsg = new TMessageDialog(this);
    AlreadyRunningMsg->Caption = kProductCaption;
    AlreadyRunningMsg->MsgType = mtInformation;
    AlreadyRunningMsg->MsgBeep = mbInformation;
    AlreadyRunningMsg->Position = poScreenCenter;
    AlreadyRunningMsg->StayOnTop = stAlways;
    AlreadyRunningMsg->Text = QStringLiteral("Tavelkorn (or another version of it) is already running!");

    ExitMsg = new TMessageDialog(this);
    ExitMsg->Caption = kProductCaption;
    ExitMsg->MsgType = mtInformation;
    ExitMsg->MsgBeep = mbInformation;
    ExitMsg->Buttons = {mbOK, mbCancel};
    ExitMsg->Text = QStringLiteral("The Tavelkorn application is about to close.");

    ExecuteErrorMsg = CreateExecuteErrorMsg(this);

    InfoBox = new TMessageDialog(this);
    InfoBox->MsgType = mtInformation;
    InfoBox->LineSeparator.clear();   // texts of files and paths are shown as they are
}

TMainForm::~TMainForm() {
    FDestroying = true;
    commandServer_.reset();
    session_.reset();
    // The grid and the keyword box outlive the entries behaviour they report to.
    Grid->SetController(nullptr);
    KeywordEdit->disconnect(this);
    // No injection thread outlives the keyboard layer it types through.
    typing_->Shutdown();
    ReleaseHooks();
    // The engine first, then its windows, which write their places while the settings file is
    // still this run's.
    routeEngine_.reset();
    engine_.reset();
    engineRequests_->SetSuggestionWindow(nullptr);
    hintBox_.reset();
    suggestions_.reset();
    help_.reset();
    qApp->removeEventFilter(this);
    if (MainForm == this) MainForm = nullptr;
}

// ---- Start-up

int TMainForm::Start() {
    creating_ = true;
    int status = 0;
    try {
        CreateWnd();
        status = FormCreate();
    } catch (const std::exception& e) {
        ShowStartupError(QString::fromStdString(e.what()));
        status = 1;
    }
    creating_ = false;
    if (status == 0 && endSessionPending_) {
        QMetaObject::invokeMethod(this, [this] { QueryEndSession(); }, Qt::QueuedConnection);
    }
    return status;
}

void TMainForm::CreateWnd() {
    FSecondInstance = false;
    windowId_ = static_cast<WindowId>(winId());
    if (services_.hooks->InitHooksDll(windowId_, this) != 0) {
        FSecondInstance = true;
        return;
    }
    services_.hooks->InstallKeyboardFilter(1);
    FFilterInstalled = true;
    SetHookState(FSM_OWNWINDOW);
    minimizeHandler_ = true;
}

int TMainForm::FormCreate() {
    typing_->SetTypingPhase(TypingDriver::kCreating);
    FSuggestionsEnabled = true;
    FInitialized = false;
    FConfigDir = services_.defaultConfigDir;
    FHighestChar = HighestSortingChar(KeywordCollator::instance());
    if (services_.tray) services_.tray->setEnabled(!FSecondInstance);
    try {
        ParseCommandLine();
        LoadSettings();
        CreateHelpSystem();
    } catch (const std::exception& e) {
        ShowStartupError(QString::fromStdString(e.what()));
        return 1;
    }
    FInitialized = true;
    if (!FSecondInstance) MakeDictionaryCurrent();
    RefreshGrid(0);
    if (!FSecondInstance) InstallDeactivateHandler();
    typing_->SetTypingPhase(TypingDriver::kIdle);
    return 0;
}

void TMainForm::ParseCommandLine() {
    const ParsedCommandLine parsed = parseCommandLine(services_.arguments, *services_.fileSystem, FConfigDir);
    if (!parsed.options) throw Exception(parsed.error);
    const StartOptions& options = *parsed.options;
    FConfigDir = options.configDir;
    FTargetProcessId = options.targetProcess;
    FScriptFile = options.scriptFile.value_or(std::string());
    FPort = options.port;
    // A second instance hands over; listening on the port is the owner's.
    if (FPort && !FSecondInstance) StartCommandServer(*FPort);
}

void TMainForm::LoadSettings() {
    FCaptionBase = kProductCaption + QLatin1Char(' ') + kVersion;
    if (services_.tray) services_.tray->setCaption(FCaptionBase);
    SetIniFileName(JoinPath(FConfigDir, kIniFileName));
    RegisterEntryClipboardFormat();
    if (!FSecondInstance) InstallApplicationHandlers();
    controller_->SetCurrentFile(std::string());
    {
        IniFile ini = OpenIniFile();
        LoadIniSettings(*settings_, ini, FSecondInstance, ToDateTime(services_.clock->now()));
    }
    BuildShortcutsMenu();
    FSettingsRead = true;
    if (FSecondInstance) return;
    ShowStartupSplash();
    if (FCloseRequested) {
        About1Click();
        PostMessage(WM_CLOSE);
    }
    CreateTclInterface();
    ReopenTabs();
    ReadHistory();
}

void TMainForm::CreateTclInterface() {
    scriptHost_ = std::make_unique<ScriptHost>(*this);
    TclStartup startup;
    startup.programDir = services_.programDir;
    startup.programFile = GetProgramFile();
    startup.configDir = FConfigDir;
    startup.scriptFile = FScriptFile;
    FTcl = std::make_unique<TTclInterface>(startup, *scriptHost_, *scriptHost_);
    scriptBoxes_ = std::make_unique<TclScriptInputBoxes>(
        *session_,
        [this] { return ClockDateTime(*services_.clock).date(); },
        [this] { return session_->InputBoxWindow(); });
    FTcl->SetInputBoxes(scriptBoxes_.get());
    tclEvaluator_ = std::make_unique<TclScriptEvaluator>(*FTcl);
}

void TMainForm::StartCommandServer(uint16_t port) {
    auto server = std::make_unique<TcpCommandServer>([this]() -> TclEvaluator& { return Scripts(); },
                                                     [this] { return IsIdle(); });
    server->Listen(port);
    commandServer_ = std::move(server);
}

bool TMainForm::IsIdle() const {
    const QWidget* active = QApplication::activeWindow();
    return typing_->TypingPhase() == TypingDriver::kIdle && !FInputFieldMode && !typing_->Timer1Enabled() &&
           !(commandServer_ && commandServer_->RequestBusy()) && !QApplication::activeModalWidget() &&
           (!active || active == this);
}

void TMainForm::RunTclScript1Click(CommandSender sender) {
    if (!controller_->CommandGuard(sender)) return;
    const bool wasVisible = isVisible();
    if (wasVisible) hide();
    const bool suggestionsOff = suggestions_ && suggestions_->Active();
    if (suggestionsOff) SetSuggestionsEnabled(false);
    {
        // Also when the console throws: the exception then goes on to the application's handler.
        struct Afterwards {
            TMainForm& form;
            bool suggestionsOff, wasVisible;
            ~Afterwards() {
                if (suggestionsOff) form.SetSuggestionsEnabled(true);
                if (!wasVisible) return;
                form.RestoreApplication();
                form.setWindowState(form.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
                form.show();
            }
        } afterwards{*this, suggestionsOff, wasVisible};
        ShowScriptConsole();
    }
    // The entry index of the current row: the row number would move the selection down one.
    RefreshGrid(GridCurrentRow() - 1);
    ShowKeywordEntry();
}

std::string TMainForm::GetLastTypedText() const {
    const std::string& last = typing_->LastTypedText();
    return last.substr(0, last.find('\0'));
}

int TMainForm::TclBusyCount() const { return FTcl ? FTcl->BusyCount() : 0; }

TclEvaluator& TMainForm::Scripts() {
    if (!tclEvaluator_) tclEvaluator_ = std::make_unique<NoTclInterpreter>(std::string());
    return *tclEvaluator_;
}

std::optional<std::string> TMainForm::RunOnTransferScript() {
    if (!FTcl || FTcl->FOnTransferScript.empty()) return std::nullopt;
    if (FTcl->Eval(FTcl->FOnTransferScript)) return std::nullopt;
    return cp1252::fromUtf8(FTcl->FailureText());
}

void TMainForm::RunOnTransferDoneScript() {
    if (FTcl && !FTcl->FOnTransferDoneScript.empty()) FTcl->Eval(FTcl->FOnTransferDoneScript);
}

void TMainForm::ShowByScript() {
    RestoreApplication();
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    KeywordEdit->setFocus();
    show();
    SetZOrder(this, true);
    ForceForeground();
    SetHookState(FSM_OWNWINDOW);
}

void TMainForm::EnableDictLinks1Click() { controller_->EnableDictLinks1Click(CommandSender::Code); }

void TMainForm::ActivateInputForm(QWidget* form) {
    // Restoring would show the main window, which input-field mode keeps down.
    if (!FInputFieldMode && !ReviewWindowExists()) RestoreApplication();
    if (form) {
        form->show();
        SetZOrder(form, true);
    } else {
        ForceForeground();
    }
}

void TMainForm::ActivateMainWindow() {
    if (TclConsoleEvaluating() || !ReviewWindowExists()) RestoreApplication();
    ForceForeground();
    if (!TclConsoleEvaluating()) {
        // With a review window the main window stays hidden: it would be minimised again at once.
        if (!FInputFieldMode && !ReviewWindowExists()) {
            setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
            KeywordEdit->setFocus();
            show();
            SetZOrder(this, true);
        }
        if (ReviewWindowExists()) SetInputFieldMode(true);
    }
    QCoreApplication::processEvents();
    if (!TclConsoleEvaluating() && ReviewWindowExists()) SetHookState(FSM_OWNWINDOW);
}

void TMainForm::ShowScriptConsole() { RunTclConsole(this, MainWindowTagContext(*this)); }

void TMainForm::ShowStartupSplash() { ShowAboutBox(*this, true); }

Registry& TMainForm::RegistryService() {
    if (services_.registry) return *services_.registry;
    if (!ownRegistry_) ownRegistry_ = std::make_unique<Registry>();
    return *ownRegistry_;
}

void TMainForm::CreateHelpSystem() {
    help_ = std::make_unique<THelpSystem>(JoinPath(services_.programDir, kHelpFileName), services_.programDir, this);
}

void TMainForm::ShowStartupError(const QString& message) { ShowExceptionBox(message); }

void TMainForm::ShowAtStart() {
    if (!FSecondInstance) {
        show();
        return;
    }
    // A second instance only hands over and closes; its window never appears.
    FormShow();
}

// ---- Showing

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) {
        everShown_ = true;
        FormShow();
    }
}

void TMainForm::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    if (!event->spontaneous()) HideSessionWindows();
}

void TMainForm::FormShow() {
    ShowSessionWindowsAgain();
    SetZOrder(this, true);
    if (FFirstShowDone) return;
    if (!FSecondInstance) {
        PostMessage(WM_FIRSTSHOW);
        return;
    }
    if (services_.hooks->GetMainWindow() == 0 || !services_.hooks->PostShowMainWindow()) {
        AlreadyRunningMsg->Execute();
    }
    FFirstShowDone = true;
    PostMessage(WM_CLOSE);
}

void TMainForm::WMFirstShow() {
    if (FFirstShowDone) return;
    QCoreApplication::processEvents();
    ForceForeground();
    if (!FNoAutoMinimize && settings_->values().option(opt::RunMinimized)) {
        PostClick(HideBtn);
        FNoAutoMinimize = true;
    }
    SetHookState(FSM_WATCHING);
    FFirstShowDone = true;
}

void TMainForm::WMShowMainWindow() {
    TrayOpenOptClick();
    ForceForeground();
}

void TMainForm::WMShowHideMain(bool show) {
    if (!show) {
        hide();
        return;
    }
    RestoreApplication();
    showNormal();
}

void TMainForm::RestoreApplication() {
    if (MinimisedApplication()) showNormal();
}

void TMainForm::MinimizeApplication() {
    if (MinimisedApplication()) return;
    HideOnly();
    ApplicationMinimize();
}

void TMainForm::ApplicationMinimize() {
    ReturnToTarget();
    PostMessage(WM_APPMINIMIZED);
}

void TMainForm::ForceForeground() {
    if (isVisible()) {
        raise();
        activateWindow();
    }
    QCoreApplication::processEvents();
}

void TMainForm::SetZOrder(QWidget* window, bool top, bool topmost) {
    if (!window) return;
    if (topmost) SetStayOnTop(*window, top);
    if (top) {
        window->raise();
    } else {
        window->lower();
    }
    if (window == this &&
        !(settings_->values().replaceOption(ropt::AutoHideSuggestionWindow) && HookState() == FSM_OWNWINDOW)) {
        ReshowSuggestionWindow();
    }
}

void TMainForm::SetHookState(uint8_t state) {
    if (!FSecondInstance) services_.hooks->SetFSMState(state);
}

uint8_t TMainForm::HookState() { return services_.hooks->GetFSMState(); }

// ---- Closing

void TMainForm::closeEvent(QCloseEvent* event) {
    if (FClosing) {
        event->accept();
        return;
    }
    if (controller_->Busy().Busy()) {
        // A file is being read or written: the close comes once it is done.
        event->ignore();
        controller_->Busy().RequestClose([this] { PostMessage(WM_CLOSE); });
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FClosing = true;
    event->accept();
    FormClose();
    emit Closed();
}

bool TMainForm::FormCloseQuery() {
    try {
        SaveSettings();
    } catch (const std::exception& e) {
        AppException(QString::fromStdString(e.what()));
    }
    bool canClose = true;
    try {
        controller_->QuerySave();
        const bool confirm = !settings_->values().option(opt::NoConfirmExit) && !FSecondInstance &&
                             !FCloseRequested && !FEndingSession && !ScriptRunning();
        if (confirm) {
            canClose = ExitMsg->Execute() == mrOk;
        } else if (FEndingSession) {
            RestoreApplication();
        }
    } catch (const std::exception&) {
        if (!FCloseRequested) canClose = false;
    }
    if (canClose) {
        RemoveDeactivateHandler();
        AttachTypingEngine();
    }
    return canClose;
}

void TMainForm::FormClose() { ReleaseHooks(); }

void TMainForm::ReleaseHooks() {
    if (!FDestroying) AttachTypingEngine();
    if (FFilterInstalled) {
        FFilterInstalled = false;
        try {
            services_.hooks->InstallKeyboardFilter(0);
        } catch (const std::exception&) {
            // The hooks go with the program in any case.
        }
    }
    if (windowId_ != 0) services_.hooks->UninstallHooksDll(windowId_);
}

bool TMainForm::QueryEndSession() {
    if (creating_) {
        endSessionPending_ = true;
        return false;
    }
    FEndingSession = true;
    bool closed = false;
    try {
        closed = close();
    } catch (...) {
        FEndingSession = false;
        throw;
    }
    FEndingSession = false;
    return closed;
}

void TMainForm::SaveSettings() {
    SaveSettingsState state;
    state.secondInstance = FSecondInstance;
    state.initialized = FInitialized;
    state.settingsRead = FSettingsRead;
    state.configDir = FConfigDir;
    state.currentFile = controller_->CurrentFile();
    state.history = controller_->History().Paths();
    state.tabTexts = controller_->Tabs().Texts();
    if (state.secondInstance || !state.initialized) return;
    KeyStatistics counts;
    GetKeyStatistics(counts.autoKeys, counts.userKeys);
    counts.statDate = StatDate();
    state.keyStatistics = counts;
    IniFile ini = OpenIniFile();
    IniUpdate update(ini);
    tv::SaveSettings(state, *settings_, ini);
    update.commit();
}

void TMainForm::AppException(const QString& message) {
    if (!FInitialized) {
        ShowExceptionBox(message);
        return;
    }
    const bool wasVisible = isVisible();
    if (wasVisible) hide();
    ShowExceptionBox(message);
    if (wasVisible) show();
}

// ---- Internal messages

void TMainForm::PostMessage(unsigned message, uintptr_t wParam, intptr_t lParam, QByteArray data) {
    QCoreApplication::postEvent(this, new InternalMessageEvent(message, wParam, lParam, std::move(data)));
}

intptr_t TMainForm::SendMessage(unsigned message, uintptr_t wParam, intptr_t lParam, const QByteArray& data) {
    return Dispatch(message, wParam, lParam, data);
}

void TMainForm::customEvent(QEvent* event) {
    if (event->type() != InternalMessageEvent::eventType()) {
        QMainWindow::customEvent(event);
        return;
    }
    const auto* message = static_cast<const InternalMessageEvent*>(event);
    Dispatch(message->message, message->wParam, message->lParam, message->data);
}

intptr_t TMainForm::Dispatch(unsigned message, uintptr_t wParam, intptr_t lParam, const QByteArray&) {
    switch (message) {
    case WM_CLOSE:
        close();
        // tv_window exit raised the count when it queued this close.
        if (wParam == kScriptCloseMark && FTcl) FTcl->BusyDec();
        break;
    case WM_SHOWMAINWINDOW: WMShowMainWindow(); break;
    case WM_RUNFILESHORTCUT: WMRunFileShortcut(static_cast<uint16_t>(wParam), lParam != 0); break;
    case WM_TYPEIT: TypeItBtnClick(); break;
    case WM_STARTTYPING: WMStartTyping(); break;
    case WM_APPMINIMIZED: break;
    case WM_SHOWHIDEMAIN: WMShowHideMain(wParam != 0); break;
    case WM_FIRSTSHOW: WMFirstShow(); break;
    case WM_RESTORETARGETFOCUS: RestoreTargetFocus(); break;
    case WM_APPDEACTIVATE: ApplicationDeactivate(); break;
    case WM_TCLBUSYINC:
        if (FTcl) FTcl->BusyInc();
        break;
    case WM_TCLBUSYDEC:
        if (FTcl) FTcl->BusyDec();
        break;
    case WM_APPRESTORE: RestoreApplication(); break;
    case WM_SETHOOKSTATEDELAYED:
        WMSetHookStateDelayed(static_cast<uint8_t>(wParam & 0xFF), lParam > 0 ? static_cast<uint32_t>(lParam) : 0);
        break;
    default: break;
    }
    return 0;
}

// ---- Hook library

int TMainForm::HookHotKey(uint16_t shortcut, int phase) {
    KeyRouteState state;
    state.mainWindow = windowId_;
    state.targetProcess = FTargetProcessId;
    state.inputFieldMode = FInputFieldMode;
    state.secondInstance = FSecondInstance;
    state.hookState = HookState();
    const WindowId caller = services_.hooks->GetCallingHwnd();
    const KeyRoute route =
        routeHookKey(shortcut, phase, state, caller, routeEngine_.get(), *this, *services_.desktop);
    if (route.keyFocus) {
        FKeyFocus = route.keyFocus->focus;
        FKeyWindow = route.keyFocus->window;
    }
    if (route.targetFocus) {
        FTargetFocus = route.targetFocus->focus;
        FTargetWindow = route.targetFocus->window;
    }
    if (route.watchAgain) SetHookState(FSM_WATCHING);
    if (route.act) {
        try {
            ActPhase(route, shortcut);
        } catch (...) {
            // The key routing shows nothing.
        }
    }
    return route.result;
}

void TMainForm::ActPhase(const KeyRoute& route, uint16_t shortcut) {
    const bool replacement = route.engineAnswer == 2;
    if (settings_->values().option(opt::BeepOnHotKey)) Beep();
    SetTypeItEnabled(true);
    if (!replacement && route.kind != KeyKind::EntryShortcut) BringUpForKey();
    if (replacement) {
        MemoText(Memo1).setText(route.replacement);
        TypeItBtnClick();
    } else if (route.kind == KeyKind::FileShortcut) {
        PostMessage(WM_RUNFILESHORTCUT, shortcut, 0);
    } else if (route.kind == KeyKind::EntryShortcut) {
        const std::string keyword = hotKeyTable_.Keyword(route.hotKeyRow);
        if (keyword.empty()) return;
        MemoText(KeywordEdit).setText(keyword);
        ShowKeywordEntry();
        TypeItBtnClick();
    }
}

// The main window up for the hot key or a file shortcut, the keyword box selected.
void TMainForm::BringUpForKey() {
    BringUpMainWindow();
    KeywordEdit->setFocus();
    KeywordEdit->selectAll();
    IncrementalSearch(false);
    SetZOrder(this, true);
    SetHookState(FSM_OWNWINDOW);
    if (suggestions_ && settings_->values().replaceOption(ropt::AutoHideSuggestionWindow)) {
        suggestions_->HideTemporarily1Click();
    }
}

void TMainForm::BringUpMainWindow() {
    RestoreApplication();
    showNormal();
    raise();
    activateWindow();
}

int TMainForm::HookPlayback() {
    services_.hooks->InstallPlayBackFunc(1);
    return 0;
}

int TMainForm::HookKey467(uint16_t) {
    if (engine_) engine_->AutoReplaceKeyQuery();
    return 0;
}

int TMainForm::HookKey468(uint16_t) {
    if (engine_) engine_->AutoReplaceKeyNotify();
    return 0;
}

void TMainForm::HookResetWord() {
    if (engine_) engine_->AutoReplaceReset();
}

void TMainForm::HookCharTyped(uint8_t character) {
    if (engine_) engine_->AutoReplaceCharTyped(character);
}

void TMainForm::ShowMainWindow() { PostMessage(WM_SHOWMAINWINDOW); }

// ---- Keys

bool TMainForm::MinimisedApplication() const { return !isVisible() || isMinimized(); }

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == InputPnl) InputPnlResize();
        if (watched == DictionaryPnl) DictionaryPnlResize();
        break;
    case QEvent::WindowActivate:
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow()) {
            lastActiveForm_ = widget;
            if (widget == this) FormActivate();
        }
        break;
    case QEvent::WindowStateChange:
        // A minimise by the window manager hides the program as its own minimise does.
        if (watched == this && isMinimized() && minimizeHandler_ && !handlingMinimize_ && isVisible()) {
            handlingMinimize_ = true;
            hide();
            ApplicationMinimize();
            handlingMinimize_ = false;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == AutoReplaceLbl && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            AutoReplaceLblClick();
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // The window sees every key of its controls first, once, where it arrives; none while
        // the program is minimised.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != this) break;
        if (MinimisedApplication()) return true;
        if (widget != QApplication::focusWidget() && widget != this) break;
        if (event->type() != QEvent::KeyPress) break;
        auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(key)) return true;
        if (widget == KeywordEdit && entries_->KeywordEditKeyDown(ShortcutOfKeyEvent(*key))) return true;
        break;
    }
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::FormKeyDown(QKeyEvent* event) {
    SetHookState(FSM_OWNWINDOW);
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        HelpContext(kFormHelpContext);
        return true;
    }
    // Type It is the default button and Hide the cancel button.
    QWidget* focus = QApplication::focusWidget();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier &&
        (focus == KeywordEdit || focus == Memo1 || focus == Grid)) {
        TypeItBtnClick();
        return true;
    }
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        HideBtnClick();
        return true;
    }
    if (event->modifiers() != Qt::AltModifier) return false;
    switch (event->key()) {
    case Qt::Key_K: KeywordEdit->setFocus(); return true;
    case Qt::Key_X:
        if (Memo1->isVisible()) Memo1->setFocus();
        return true;
    case Qt::Key_N: Grid->setFocus(); return true;
    case Qt::Key_A: AutoReplaceLblClick(); return true;
    default: return false;
    }
}

void TMainForm::AutoReplaceLblClick() { PostClick(AutoReplaceChk); }

void TMainForm::AutoReplaceChkClick() {
    if (!FInitialized) return;
    const bool on = AutoReplaceChk->isChecked();
    settings_->values().setReplaceOption(ropt::AutoReplace, on);
    AutoReplaceSetOptions(settings_->values().replaceOptions);
    AttachTypingEngine();
    if (on) AutoReplaceSetDictionary(controller_->CurrentFile());
}

// ---- Layout

// The panels' alignment after the bar sized them: the input panel along the top, the dictionary
// panel filling the rest below the bar.
void TMainForm::LayoutMainPanel() {
    const int width = MainPnl->width();
    const int height = MainPnl->height();
    InputPnl->setGeometry(0, 0, width, InputPnl->height());
    const int dictionaryTop = GrabBar->y() + GrabBar->Thickness();
    DictionaryPnl->setGeometry(0, dictionaryTop, width, std::max(0, height - dictionaryTop));
}

void TMainForm::InputPnlResize() {
    InputPanelGeometry g;
    g.panelWidth = InputPnl->width();
    g.panelHeight = InputPnl->height();
    g.letterMWidth = QFontMetrics(font()).horizontalAdvance(QLatin1Char('m'));
    g.keywordEdit = boxOf(KeywordEdit);
    g.memo = boxOf(Memo1);
    g.typeItBtn = boxOf(TypeItBtn);
    g.hideBtn = boxOf(HideBtn);
    g.autoReplaceChk = boxOf(AutoReplaceChk);
    g.autoReplaceLbl = boxOf(AutoReplaceLbl);
    g.autoReplaceALbl = boxOf(AutoReplaceALbl);
    g = LayoutInputPanel(g);
    place(Memo1, g.memo);
    place(TypeItBtn, g.typeItBtn);
    place(HideBtn, g.hideBtn);
    place(KeywordEdit, g.keywordEdit);
    place(AutoReplaceChk, g.autoReplaceChk);
    place(AutoReplaceLbl, g.autoReplaceLbl);
    place(AutoReplaceALbl, g.autoReplaceALbl);
}

void TMainForm::DictionaryPnlResize() {
    DictionaryPanelGeometry g;
    g.panelWidth = DictionaryPnl->width();
    g.panelHeight = DictionaryPnl->height();
    g.tabStripHeight = TabSet1->height();
    g.rowHeight = Grid->DefaultRowHeight();
    g.grid = boxOf(Grid);
    g = LayoutDictionaryPanel(g);
    place(Grid, g.grid);
    place(TabSet1, g.tabStrip);
    Grid->SetLastColumnWidth(g.lastColumnWidth);
}

void TMainForm::RefreshGrid(int index) { entries_->RefreshGrid(index); }

void TMainForm::IncrementalSearch(bool force) { entries_->IncrementalSearch(force); }

void TMainForm::ShowKeywordEntry() { entries_->ShowKeywordEntry(); }

// ---- Dictionary host

void TMainForm::ShowMainWindowAgain() {
    // During the create step the window has not been shown yet; the program shows it after.
    if (creating_) return;
    RestoreApplication();
    showNormal();
}

void TMainForm::ProcessEvents() { QCoreApplication::processEvents(); }

void TMainForm::PushWaitCursor() {
    if (waitCursors_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TMainForm::PopWaitCursor() {
    if (waitCursors_ > 0 && --waitCursors_ == 0) QApplication::restoreOverrideCursor();
}

void TMainForm::SetCaptions(const DictionaryCaptions& captions) {
    setWindowTitle(QString::fromStdString(captions.windowCaption));
    SetApplicationTitle(QString::fromStdString(captions.applicationTitle));
    DictionaryLbl->setToolTip(QString::fromStdString(captions.dictionaryHint));
}

void TMainForm::SetHistoryMenu(const std::vector<std::string>& captions) {
    for (QAction* item : historyItems_) {
        Menu->File1->removeAction(item);
        delete item;
    }
    historyItems_.clear();
    for (size_t i = 0; i < captions.size(); ++i) {
        // The captions come as "&" + number + " " + path; the path shows as it is.
        const QString caption = QString::fromStdString(captions[i]);
        const int blank = static_cast<int>(caption.indexOf(QLatin1Char(' ')));
        QAction* item = Menu->File1->addAction(HistoryItemCaption(static_cast<int>(i) + 1, caption.mid(blank + 1)));
        const int position = static_cast<int>(i) + 1;
        connect(item, &QAction::triggered, this, [this, position] { controller_->HistoryItemClick(position); });
        historyItems_.push_back(item);
    }
}

std::unique_ptr<ProgressWindow> TMainForm::CreateProgressWindow() { return std::make_unique<TProgressForm>(this); }

void TMainForm::ShowException(const std::exception& error) {
    if (dynamic_cast<const EAbort*>(&error)) return;
    AppException(QString::fromStdString(error.what()));
}

int TMainForm::GridCurrentRow() const { return Grid->CurrentRow(); }

void TMainForm::ClearKeywordBox() {
    const QSignalBlocker blocker(KeywordEdit);
    KeywordEdit->clear();
}

void TMainForm::FocusKeywordBox() {
    if (KeywordEdit->isVisible()) KeywordEdit->setFocus();
}

void TMainForm::KeywordEditChange() {
    if (entries_) entries_->KeywordEditChange();
}

// ---- The dictionaries of the last run

void TMainForm::ReopenTabs() {
    try {
        controller_->Tabs().Clear();
        for (const std::string& path : ReadPagesFile(FConfigDir, services_.programDir)) {
            try {
                if (isFile(path)) controller_->OpenDictionary(path);
            } catch (const std::exception&) {
                // That tab is skipped; the others are still reopened.
            }
        }
    } catch (const std::exception&) {
    }
}

void TMainForm::ReadHistory() {
    // Reopening the tabs put each earlier tab into the history on the way: the file replaces
    // all of it, and a missing file leaves it empty, so that the first tab becomes current.
    try {
        controller_->History().Assign(ReadHistoryFile(FConfigDir, services_.programDir));
        controller_->UpdateHistoryMenu();
    } catch (const std::exception&) {
    }
}

void TMainForm::MakeDictionaryCurrent() {
    DictionaryController& files = *controller_;
    try {
        const std::vector<std::string>& history = files.History().Paths();
        if (!history.empty()) {
            files.OpenDictionary(std::string(history.front()));
        } else if (files.Tabs().Count() > 0) {
            // Loaded in full now, also when the first tab is the one already selected.
            if (files.Tabs().Selected() == 0) {
                files.TabSet1Click();
            } else {
                files.Tabs().Select(0);
            }
        }
    } catch (const std::exception&) {
    }
    try {
        if (files.Tabs().Count() > 0) return;
        FNoAutoMinimize = true;
        files.OpenDictionary(std::string());
        if (files.Tabs().Count() > 0) return;
        const std::string untitled = JoinPath(FConfigDir, kUntitledFileName);
        if (!isFile(untitled)) {
            files.CloseDictionary();
            files.WriteDictionary(untitled, true);
        }
        files.OpenDictionary(untitled);
    } catch (const std::exception&) {
    }
}

// ---- Preferences and file shortcuts

void TMainForm::ConnectPreferencesCommands() {
    // Menu items do nothing while the window is hidden; the button always works.
    connect(Menu->Preferences1, &QAction::triggered, this, [this] {
        if (MainWindowVisible()) EditPreferences(0);
    });
    connect(Menu->Preferences2, &QAction::triggered, this, [this] {
        if (MainWindowVisible()) EditPreferences(2);
    });
    connect(PreferencesBitBtn, &QToolButton::clicked, this, [this] { EditPreferences(0); });
}

void TMainForm::EditPreferences(int page) {
    try {
        IniFile ini = OpenIniFile();
        tv::EditPreferences(page, *preferences_, *this, *settings_, ini);
    } catch (const std::exception& e) {
        ShowException(e);
    }
}

void TMainForm::resetSuggestionKeys() {
    if (suggestions_) suggestions_->SetupExpandKeys();
}

void TMainForm::reloadCurrent() { controller_->ReloadCurrent(); }

void TMainForm::BuildShortcutsMenu() {
    tv::BuildShortcutsMenu(*Menu->Tools1, settings_->values().fileShortcuts,
                           [this](TShortCut shortcut) { ShortcutMenuItemClick(shortcut); });
}

void TMainForm::ShortcutMenuItemClick(TShortCut shortcut) {
    if (MainWindowIsActiveForm()) PostMessage(WM_RUNFILESHORTCUT, shortcut, 1);
}

void TMainForm::OpenDictionary(const std::string& path) { controller_->OpenDictionary(path); }

// The error text is UTF-8, as Tcl gives it.
std::optional<std::string> TMainForm::EvalTclFile(const std::string& path) {
    if (!FTcl) return std::string("Tcl is not available");
    if (FTcl->EvalFile(path)) return std::nullopt;
    return FTcl->GetErrorInfo();
}

void TMainForm::WMRunFileShortcut(uint16_t shortcut, bool fromMenu) {
    FFileShortcutRunning = true;
    FWindowChangedByScript = false;
    bool started = false;
    try {
        started = fileShortcuts_->RunFileShortcut(settings_->values().fileShortcuts, shortcut).started;
    } catch (const std::exception& e) {
        FFileShortcutRunning = false;
        PutBackAfterFileShortcut(false, fromMenu);
        ShowException(e);
        return;
    }
    FFileShortcutRunning = false;
    PutBackAfterFileShortcut(started, fromMenu);
}

// Typed in another program, a started shortcut hands the focus on and gets out of the way;
// chosen from the menu (or shown by its script) the window stays.
void TMainForm::PutBackAfterFileShortcut(bool started, bool fromMenu) {
    const bool reshowSuggestions = settings_->values().replaceOption(ropt::AutoHideSuggestionWindow);
    if (MinimisedApplication()) {
        if (started) FTargetFocus = 0;
        ReturnToTarget();
        if (reshowSuggestions) ReshowSuggestionWindow();
        return;
    }
    if (!started) return;
    if (ReviewWindowExists()) {
        SetInputFieldMode(true);
        return;
    }
    FTargetFocus = 0;
    if (fromMenu || FWindowChangedByScript) {
        RestoreApplication();
        showNormal();
        return;
    }
    SetTypeItEnabled(false);
    MinimizeApplication();
    if (reshowSuggestions) ReshowSuggestionWindow();
}

// ---- File commands

void TMainForm::ConnectFileCommands() {
    DictionaryController* files = controller_.get();
    connect(Menu->File1, &QMenu::aboutToShow, this, [this] { File1Click(); });
    connect(Menu->New1, &QAction::triggered, this, [files] { files->New1Click(); });
    connect(Menu->AddFile1, &QAction::triggered, this, [files] { files->AddFile1Click(CommandSender::MenuItem); });
    connect(Menu->Save1, &QAction::triggered, this, [files] { files->Save1Click(CommandSender::MenuItem); });
    connect(Menu->SaveAs1, &QAction::triggered, this, [files] { files->SaveAs1Click(); });
    connect(Menu->CloseFile1, &QAction::triggered, this, [files] { files->CloseFile1Click(); });
    connect(Menu->Copyto1, &QAction::triggered, this, [files] { files->Copyto1Click(); });
    connect(Menu->PrinttoFile1, &QAction::triggered, this,
            [this] { printListing_->PrinttoFile1Click(CommandSender::MenuItem); });
    connect(Menu->Refresh1, &QAction::triggered, this, [files] { files->Refresh1Click(); });
    connect(OpenBitBtn, &QToolButton::clicked, this, [files] { files->AddFile1Click(CommandSender::Button); });
    connect(SaveBitBtn, &QToolButton::clicked, this, [files] { files->Save1Click(CommandSender::Button); });
    Menu->EnableLinks1->setEnabled(true);
    Menu->EnableLinks1->setCheckable(true);
    DictLinksSpeedButton->setCheckable(true);
    connect(Menu->EnableLinks1, &QAction::triggered, this, [this] {
        controller_->EnableDictLinks1Click(CommandSender::MenuItem);
        Dictionary1Click();
    });
    connect(DictLinksSpeedButton, &QToolButton::clicked, this, [this] {
        controller_->EnableDictLinks1Click(CommandSender::Button);
        Dictionary1Click();
    });
    connect(Menu->OpenFile2, &QAction::triggered, this, [files] { files->AddFile1Click(CommandSender::MenuItem); });
    connect(Menu->SaveFile2, &QAction::triggered, this, [files] { files->Save1Click(CommandSender::MenuItem); });
    connect(Menu->CloseFile2, &QAction::triggered, this, [files] { files->CloseFile1Click(); });
    connect(Menu->RefreshFile2, &QAction::triggered, this, [files] { files->Refresh1Click(); });
}

void TMainForm::File1Click() {
    const FileMenuState state = controller_->File1Click();
    Menu->CloseFile1->setEnabled(state.close);
    Menu->SaveAs1->setEnabled(state.saveAs);
    Menu->Save1->setEnabled(state.save);
    Menu->Copyto1->setEnabled(state.copyTo);
    Menu->PrinttoFile1->setEnabled(state.printToFile);
    Menu->RunFileConverter1->setEnabled(state.runFileConverter);
}

// ---- Entry commands

void TMainForm::ConnectEntryCommands() {
    EntryCommands* commands = entryCommands_.get();
    const auto fromMenus = [this](std::initializer_list<QAction*> items, std::function<void(CommandSender)> run) {
        for (QAction* item : items) {
            connect(item, &QAction::triggered, this, [run] { run(CommandSender::MenuItem); });
        }
    };
    fromMenus({Menu->Add1, Menu->Add2}, [commands](CommandSender s) { commands->Add1Click(s); });
    fromMenus({Menu->Modify1, Menu->Modify2}, [commands](CommandSender s) { commands->Modify1Click(s); });
    fromMenus({Menu->Remove1, Menu->Remove2}, [commands](CommandSender s) { commands->Remove1Click(s); });
    fromMenus({Menu->Duplicate1, Menu->Duplicate2}, [commands](CommandSender s) { commands->Duplicate1Click(s); });
    EntryClipboard* clipboard = entryClipboard_.get();
    fromMenus({Menu->Copy1, Menu->Copy2}, [clipboard](CommandSender s) { clipboard->Copy1Click(s); });
    fromMenus({Menu->Paste1, Menu->Paste2}, [clipboard](CommandSender s) { clipboard->Paste1Click(s); });
    FindInEntries* find = findInEntries_.get();
    fromMenus({Menu->Find1}, [find](CommandSender s) { find->Find1Click(s); });
    fromMenus({Menu->SearchAgain1}, [find](CommandSender s) { find->FindNext1Click(s); });
    for (QAction* item : {Menu->ShowShortcuts1, Menu->ShowShortcuts2}) {
        connect(item, &QAction::triggered, this, [this] { entries_->ShowShortcuts1Click(); });
    }
    connect(AddBitBtn, &QToolButton::clicked, this, [commands] { commands->Add1Click(CommandSender::Button); });
    connect(ModifyBitBtn, &QToolButton::clicked, this, [commands] { commands->Modify1Click(CommandSender::Button); });
    connect(RemoveBitBtn, &QToolButton::clicked, this, [commands] { commands->Remove1Click(CommandSender::Button); });
    for (QMenu* menu : {Menu->Dictionary1, Menu->DictionaryPopup}) {
        connect(menu, &QMenu::aboutToShow, this, [this] { Dictionary1Click(); });
    }
    Grid->OnDoubleClick = [this] { TypeItBtnClick(); };
    Grid->OnPopup = [this](const QPoint& global) { Menu->DictionaryPopup->popup(global); };
    Dictionary1Click();
}

void TMainForm::SetEntryEditor(std::unique_ptr<EntryEditor> editor) {
    entryEditor_ = std::move(editor);
    entryCommands_->SetEditor(entryEditor_.get());
}

void TMainForm::Remove1Click() { entryCommands_->Remove1Click(CommandSender::Code); }

void TMainForm::CreateFindInEntries() {
    XFindDialog1 = new TXFindDialog(this);
    XFindDialog1->setObjectName(QStringLiteral("XFindDialog1"));
    XFindDialog1->MemoControl = Memo1;
    // The two commands as the view posts them.
    const auto run = [this](void (FindInEntries::*command)(CommandSender)) {
        return [this, command] { (findInEntries_.get()->*command)(CommandSender::Code); };
    };
    findView_ = std::make_unique<FindInEntriesWidgets>(
        FindInEntriesWidgets::Controls{this, XFindDialog1, Memo1, Grid, TypeItBtn, HideBtn},
        run(&FindInEntries::Find1Click), run(&FindInEntries::FindNext1Click));
    findInEntries_ = std::make_unique<FindInEntries>(*this, *controller_, *entries_, *findView_, this);
    XFindDialog1->OnFind = [this] { findInEntries_->XFindDialog1Find(); };
    XFindDialog1->OnWordFound = [this] { findInEntries_->XFindDialog1WordFound(); };
    XFindDialog1->OnWordNotFound = [this] { findInEntries_->XFindDialog1WordNotFound(); };
}

// Every running copy names the format alike, so entries travel between them.
void TMainForm::RegisterEntryClipboardFormat() { FEntryClipboardFormat = QString::fromLatin1(kEntryClipboardFormat); }

void TMainForm::Dictionary1Click() {
    const EntryCommandStates states = entryCommands_->UpdateCommandStates();
    Menu->EnableLinks1->setChecked(states.enableLinksChecked);
    DictLinksSpeedButton->setChecked(states.enableLinksChecked);
    DictLinksSpeedButton->setToolTip(states.enableLinksChecked ? QStringLiteral("Disable Dictionary Links")
                                                               : QStringLiteral("Enable Dictionary Links"));
    Menu->ShowShortcuts1->setChecked(states.showShortcutsChecked);
    Menu->ShowShortcuts2->setChecked(states.showShortcutsChecked);
    Menu->ShowTextToTypeBox1->setChecked(states.showTextToTypeBoxChecked);
    const auto enable = [](std::initializer_list<QAction*> items, bool on) {
        for (QAction* item : items) item->setEnabled(on);
    };
    enable({Menu->Modify1, Menu->Modify2}, states.modify);
    enable({Menu->Remove1, Menu->Remove2}, states.remove);
    enable({Menu->Paste1, Menu->Paste2}, states.paste);
    enable({Menu->Copy1, Menu->Copy2}, states.copy);
    enable({Menu->Duplicate1, Menu->Duplicate2}, states.duplicate);
    enable({Menu->Add1, Menu->Add2}, states.add);
    enable({Menu->CloseFile2}, states.closeFile);
    enable({Menu->SaveFile2}, states.saveFile);
    AddBitBtn->setEnabled(states.add);
    ModifyBitBtn->setEnabled(states.modify);
    RemoveBitBtn->setEnabled(states.remove);
}

// ---- Settings view

int TMainForm::clientWidth() const { return MainPnl->width(); }
int TMainForm::clientHeight() const { return MainPnl->height(); }
FontSpec TMainForm::formFont() const { return specOf(font()); }

int TMainForm::fontLineHeight(const FontSpec& spec) const {
    TestLbl->setFont(fontOf(spec, font()));
    TestLbl->adjustSize();
    return TestLbl->height();
}

void TMainForm::loadPlacement(IniFile& ini, std::string_view section, int percent) {
    move(100, 100);
    LoadFormPlacement(ini, section, *this, percent);
    loadedPlacement_ = QRect(pos(), size());
    loadedMaximized_ = windowState().testFlag(Qt::WindowMaximized);
}

void TMainForm::savePlacement(IniFile& ini, std::string_view section) {
    if (everShown_) {
        SaveFormPlacement(ini, section, *this);
        return;
    }
    // Before the first show the toolkit's geometry is not yet the window's: keep the loaded one.
    if (loadedMaximized_) {
        for (const char* key : {"Top", "Left", "Height", "Width"}) ini.deleteKey(section, key);
        ini.writeBool(section, "Maximized", true);
        return;
    }
    ini.writeInteger(section, "Top", loadedPlacement_.top());
    ini.writeInteger(section, "Left", loadedPlacement_.left());
    ini.writeInteger(section, "Height", loadedPlacement_.height());
    ini.writeInteger(section, "Width", loadedPlacement_.width());
    ini.deleteKey(section, "Maximized");
}

void TMainForm::setKeyColumnWidth(int width) { Grid->SetKeyColumnWidth(width); }
void TMainForm::setShortcutColumnWidth(int width) { Grid->SetShortcutColumnWidth(width); }
int TMainForm::keyColumnWidth() const { return Grid->KeyColumnWidth(); }
int TMainForm::shortcutColumnWidth() const { return Grid->ShortcutColumnWidth(); }

void TMainForm::setGrabBarTop(int top) {
    QRect bounds = GrabBar->geometry();
    bounds.moveTop(std::max(0, top));
    GrabBar->SetBounds(bounds);
}

int TMainForm::grabBarTop() const { return GrabBar->y(); }

void TMainForm::setAutoReplaceChecked(bool checked) { AutoReplaceChk->setChecked(checked); }
bool TMainForm::autoReplaceChecked() const { return AutoReplaceChk->isChecked(); }

void TMainForm::setTextToTypeBoxVisible(bool visible) { textToTypeBox_->SetShowTextToTypeBox(visible); }

void TMainForm::setBackgroundColor(int32_t colour) {
    for (QWidget* w : {static_cast<QWidget*>(InputPnl), static_cast<QWidget*>(DictionaryPnl),
                       static_cast<QWidget*>(TabSet1)}) {
        paintBackground(w, colour);
    }
}

void TMainForm::setEditorFont(const FontSpec& spec) { Memo1->setFont(fontOf(spec, font())); }

void TMainForm::setGridFont(const FontSpec& spec, int rowHeight) {
    Grid->setFont(fontOf(spec, Grid->font()));
    Grid->SetDefaultRowHeight(rowHeight);
}

// ---- Commands

void TMainForm::Exit1Click() { close(); }

void TMainForm::TrayOpenOptClick() {
    typing_->AbortTransfer();
    SetHookState(FSM_OWNWINDOW);
    for (const uint8_t modifier : {vk::Control, vk::Shift, vk::Menu}) {
        if (IsKeyDown(modifier)) SendKey(modifier, kKeyUpFlag);
    }
    BringUpMainWindow();
    if (suggestions_ && settings_->values().replaceOption(ropt::AutoHideSuggestionWindow)) {
        suggestions_->HideTemporarily1Click();
    }
}

void TMainForm::TrayCloseOptClick() {
    TrayOpenOptClick();
    close();
}

void TMainForm::Tray2StopRecordingClick() {
    if (RecordDlg) RecordDlg->StopBtnClick();
}

void TMainForm::Tray2CancelRecordingClick() {
    if (RecordDlg) RecordDlg->CancelBtnClick();
}

void TMainForm::HideBtnClick() {
    // While Search Again runs the button reads "Stop".
    if (findInEntries_ && findInEntries_->Searching()) {
        findInEntries_->StopSearch();
        return;
    }
    const tv::Settings& values = settings_->values();
    if (values.option(opt::AutoSave1) && controller_->Modified()) {
        try {
            controller_->Save1Click(CommandSender::Code);
        } catch (const std::exception& e) {
            ShowException(e);
        }
    }
    if (suggestions_ && values.replaceOption(ropt::AutoReplaceAlwaysShow) && FSuggestionsEnabled) {
        suggestions_->SetActive(true);
    }
    if (FInputFieldMode) {
        SetInputFieldMode(true);
        HideOnly();
        session_->FocusSessionWindow();
        return;
    }
    if (MinimisedApplication()) {
        ReturnToTarget();
    } else {
        MinimizeAndReturn();
    }
}

void TMainForm::HelpContext(int context) {
    if (help_) help_->ShowContext(context);
}

std::string TMainForm::HelpContextToTopic(int context) {
    return help_ ? help_->HelpContextToTopic(context) : std::string();
}

void TMainForm::Contents1Click() { HelpContext(kContentsHelpContext); }
void TMainForm::WarrantyandLicenseAgreement1Click() { HelpContext(kWarrantyHelpContext); }

void TMainForm::Help1Click() {
    Menu->HowtoGuide1->setVisible(isFile(JoinPath(services_.programDir, kGuideFileName)));
}

void TMainForm::HowtoGuide1Click() {
    const std::string guide = JoinPath(services_.programDir, kGuideFileName);
    if (!isFile(guide)) return;
    if (!CurrentLauncher().openFile(guide)) ExecuteErrorMsg->ExecuteFmt({QString::fromStdString(guide)});
}

void TMainForm::RunFileConverter1Click() {
    const std::string converter = JoinPath(services_.programDir, kConverterFileName);
    if (!CurrentLauncher().startProgram(converter, {})) {
        ExecuteErrorMsg->ExecuteFmt({QString::fromStdString(converter)});
    }
}

void TMainForm::ShowBox(const QString& caption, const QString& text) {
    InfoBox->Caption = caption;
    InfoBox->ExecuteText(text);
}

void TMainForm::ViewConfiguration1Click() {
    try {
        ShowConfiguration(JoinPath(FConfigDir, kIniFileName), JoinPath(FConfigDir, kPagesFileName),
                          JoinPath(FConfigDir, kHistoryFileName), this);
    } catch (const std::exception& e) {
        ShowException(e);
    }
}

void TMainForm::Info1Click() {
    ShowDictionaryInfo(QString::fromStdString(controller_->CurrentFile()), Dictionary().Count(),
                       Dictionary().GetInfoLines(), this);
}

void TMainForm::About1Click() {
    if (!ShowAboutBox(*this, false, this) && FCloseRequested) close();
}

void TMainForm::Stats1Click() { ShowStatistics(*this, this); }

void TMainForm::ShowReportWindow(const QString& caption, const QString& text, const QString& prompt) {
    tv::ShowReportWindow(caption, text, prompt, this);
}

// ---- Key statistics

void TMainForm::GetKeyStatistics(int32_t& autoKeys, int32_t& userKeys) {
    const KeyStatistics& stored = settings_->values().keyStatistics;
    const std::optional<JoinedKeyStatistics> joined =
        JoinKeyStatistics(services_.hooks->GetTotalKeyCount(), services_.hooks->GetAutoKeyCount(),
                          typing_->ClipboardBytes(), stored.autoKeys, stored.userKeys);
    if (!joined) {
        ResetKeyStatistics();
        autoKeys = userKeys = 0;
        return;
    }
    autoKeys = joined->autoKeys;
    userKeys = joined->userKeys;
}

void TMainForm::ResetKeyStatistics() {
    typing_->ResetClipboardBytes();
    settings_->ResetKeyStatistics(ToDateTime(services_.clock->now()));
}

TDateTime TMainForm::StatDate() const { return settings_->values().keyStatistics.statDate; }

// ---- The auto-replace engine and its windows

// Both windows read their places as they are created, so they come once the settings file is
// named, and never in a second instance, which writes no settings.
bool TMainForm::EnsureTypingObjects() {
    if (engine_) return true;
    if (FSecondInstance || !FSettingsRead || FDestroying) return false;
    suggestions_ = std::make_unique<TAssistantForm>(*this, controller_->Dictionary());
    hintBox_ = std::make_unique<TTv5HintBox>(*this, *services_.desktop);
    engineRequests_->SetSuggestionWindow(suggestions_.get());
    engine_ = std::make_unique<AutoReplaceEngine>(*engineRequests_, *hintBox_, *suggestions_);
    engine_->SetTransferDoneScript([this] { RunOnTransferDoneScript(); });
    routeEngine_ = std::make_unique<EngineRoute>(*engine_);
    ApplyEngineSettings();
    return true;
}

void TMainForm::ApplyEngineSettings() {
    const tv::Settings& values = settings_->values();
    engineRequests_->SetAltInsTexts({values.altInsKeywordPrefix, values.altInsKeywordSuffix});
    if (!engine_) return;
    EngineSettings engineSettings;
    engineSettings.hotKey = values.hotKey;
    engineSettings.alphaChars = values.alphaChars;
    engineSettings.altInsMinWordLength = values.altInsMinWordLength;
    engineSettings.suggestionWindowColor = static_cast<uint32_t>(values.appliedSuggestionWindowColor());
    engine_->SetSettings(engineSettings);
}

void TMainForm::AttachTypingEngine() {
    if (FDestroying || !EnsureTypingObjects() || engineInitialized_) return;
    engineInitialized_ = true;
    const std::shared_ptr<const KeyboardLayout> layout = currentKeyboardLayout();
    engine_->AutoReplaceInit(*layout);
    // The start-up routine begins with an option word of its own; this run's goes on at once.
    engine_->AutoReplaceSetOptions(settings_->values().replaceOptions);
    suggestions_->SetupExpandKeys();
    UpdateClaimableKeys();
}

void TMainForm::AutoReplaceSetOptions(uint16_t replaceOptions) {
    if (EnsureTypingObjects()) engine_->AutoReplaceSetOptions(replaceOptions);
    UpdateClaimableKeys();
}

void TMainForm::AutoReplaceSetDictionary(const std::string& path) {
    if (EnsureTypingObjects()) engine_->AutoReplaceSetDictionary(toCp1252(QString::fromStdString(path)));
}

void TMainForm::BuildHotKeyTable() {
    hotKeyTable_.BuildHotKeyTable(settings_->values().hotKey, controller_->Dictionary());
    ApplyEngineSettings();
    UpdateClaimableKeys();
}

// The keyboard layer holds back the engine's triggers, the program's shortcuts and the
// suggestion keys; it is told again whenever one of them may have changed.
void TMainForm::UpdateClaimableKeys() {
    if (FSecondInstance) return;
    const tv::Settings& values = settings_->values();
    std::vector<TShortCut> keys = ClaimableTriggerKeys(values.replaceOptions, values.suggestionShortcutShiftState);
    for (const TShortCut key : hotKeyTable_.Shortcuts()) keys.push_back(key);
    for (const FileShortcut& file : values.fileShortcuts) keys.push_back(file.shortcut);
    TShortCut modifiers = 0;
    if (values.suggestionShortcutShiftState & kStateShift) modifiers |= scShift;
    if (values.suggestionShortcutShiftState & kStateCtrl) modifiers |= scCtrl;
    if (values.suggestionShortcutShiftState & kStateAlt) modifiers |= scAlt;
    for (int i = 0; i < kSuggestionKeys; ++i) keys.push_back(static_cast<TShortCut>((kVkF1 + i) | modifiers));
    std::erase(keys, TShortCut(0));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    if (keys == claimableKeys_) return;
    claimableKeys_ = keys;
    services_.hooks->setClaimableKeys(claimableKeys_);
}

bool TMainForm::IsFileShortcut(TShortCut shortcut) const {
    if (shortcut == 0) return false;
    const std::vector<FileShortcut>& files = settings_->values().fileShortcuts;
    return std::any_of(files.begin(), files.end(), [&](const FileShortcut& f) { return f.shortcut == shortcut; });
}

int TMainForm::HotKeyTableRow(TShortCut shortcut) const { return hotKeyTable_.Row(shortcut); }

void TMainForm::ReshowSuggestionWindow() {
    if (suggestions_ && settings_->values().replaceOption(ropt::AutoReplaceAlwaysShow) && FSuggestionsEnabled) {
        suggestions_->Reshow();
    }
}

// ---- The engine's requests that need the window

namespace {

WindowId idOfWidget(const QWidget* widget) { return static_cast<WindowId>(reinterpret_cast<uintptr_t>(widget)); }

} // namespace

void TMainForm::PostKeyToWindow(uint8_t virtualKey, WindowId window) {
    // Only ever one of the program's own input-field memos.
    QWidget* memo = InputFieldMemoWidget();
    if (!memo || idOfWidget(memo) != window) return;
    const int key = qtKeyOf(virtualKey);
    const QString text = keyTextOf(virtualKey);
    QCoreApplication::postEvent(memo, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(memo, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

WindowId TMainForm::CallingWindow() { return services_.hooks->GetCallingHwnd(); }

WindowId TMainForm::InputFieldMemo() {
    if (!FInputFieldMode) return 0;
    QWidget* memo = InputFieldMemoWidget();
    return memo ? idOfWidget(memo) : 0;
}

void TMainForm::SendCharToMemo(WindowId memo, uint8_t character) {
    QWidget* widget = InputFieldMemoWidget();
    if (!widget || idOfWidget(widget) != memo) return;
    const bool backspace = character == '\b';
    QKeyEvent press(QEvent::KeyPress, backspace ? Qt::Key_Backspace : Qt::Key_unknown, Qt::NoModifier,
                    backspace ? QString() : fromCp1252(std::string(1, static_cast<char>(character))));
    QCoreApplication::sendEvent(widget, &press);
}

CaretPos TMainForm::CaretScreenPos() { return unpackCaretPos(services_.hooks->GetCaretScreenPos()); }

bool TMainForm::RunAddEntry() {
    BringUpMainWindow();
    KeywordEdit->setFocus();
    SetZOrder(this, true);
    SetHookState(FSM_OWNWINDOW);
    bool added = false;
    if (entryCommands_->CanAddEntries()) {
        added = entryCommands_->Add1Click(CommandSender::Code);
    } else {
        ShowBox(kProductCaption, QStringLiteral("This dictionary is marked READONLY and cannot be modified."));
    }
    PostClick(HideBtn);
    return added;
}

void TMainForm::SetKeywordBox(const std::string& keyword, bool selectEntry) {
    if (!keyword.empty()) MemoText(KeywordEdit).setText(keyword);
    if (!selectEntry) return;
    IncrementalSearch(true);
    // The grid shows the entry while the keyword box starts empty.
    entries_->SetKeywordBoxQuietly({});
    MemoText(Memo1).setText({});
}

// ---- The hint box's and the suggestion window's host

void TMainForm::PostHideClick() { PostClick(HideBtn); }
uint16_t TMainForm::ReplaceOptions() const { return settings_->values().replaceOptions; }

uint32_t TMainForm::SuggestionWindowColor() const {
    return static_cast<uint32_t>(settings_->values().appliedSuggestionWindowColor());
}

FontSpec TMainForm::SuggestionFont() const { return settings_->values().suggestionFont; }
uint8_t TMainForm::SuggestionShortcutShiftState() const { return settings_->values().suggestionShortcutShiftState; }

bool TMainForm::IsWordChar(char c) const {
    if (engine_) return engine_->IsWordChar(c);
    const auto byte = static_cast<uint8_t>(c);
    return cp1252::isLetter(byte) || cp1252::isDigit(byte) || c == '_';
}

// ---- Type It and the typing driver

uint8_t TMainForm::TypingPhase() const { return typing_->TypingPhase(); }

void TMainForm::TypeItBtnClick() {
    if (!TypeItBtn->isEnabled() || session_->TypeItBlocked()) return;
    const std::string text = MemoText(Memo1).text();
    const bool tagged = text.size() >= 6 && FindInputTag(QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))) >= 0;
    if (FInputFieldMode) {
        TypeIntoInputField(tagged);
        return;
    }
    if (tagged) {
        StartInputSession();
    } else {
        StartTyping();
    }
}

void TMainForm::StartTyping() { typing_->StartTyping(); }
void TMainForm::Timer1Timer() { typing_->Timer1Timer(); }

void TMainForm::WMStartTyping() {
    QCoreApplication::processEvents();
    StartTyping();
}

void TMainForm::DiscardTransferFrame() {
    engineRequests_->PrefixStream().clear();
    engineRequests_->SuffixStream().clear();
}

std::string TMainForm::TextToType() const { return MemoText(Memo1).text(); }
void TMainForm::SetTextToType(const std::string& text) { MemoText(Memo1).setText(text); }
std::optional<std::string> TMainForm::RunTransferScript() { return RunOnTransferScript(); }

bool TMainForm::FrameIsEmpty() const {
    return engineRequests_->PrefixStream().size() <= 1 && engineRequests_->SuffixStream().size() <= 1;
}

AssembledTransfer TMainForm::AssembleTransfer(const std::string& text) {
    if (!EnsureTypingObjects()) {
        AssembledTransfer nothing;
        nothing.keyCodeText.assign(1, '\0');
        nothing.typesNothing = true;
        return nothing;
    }
    const tv::Settings& values = settings_->values();
    TransferRequest request;
    request.memoText = text;
    request.leadChar = engineRequests_->LeadChar();
    request.useClipboard = values.option(opt::UseClipboard);
    request.pasteKeyCode = values.clipboardKeyCode;
    request.rememberLastExpandedWord = values.replaceOption(ropt::RememberLastExpandedWord);
    return tv::AssembleTransfer(request, engineRequests_->PrefixStream(), engineRequests_->SuffixStream(),
                                *converter_, *engine_);
}

void TMainForm::ClearLeadChar() { engineRequests_->ClearLeadChar(); }
const tv::Settings& TMainForm::TypingSettings() const { return settings_->values(); }
bool TMainForm::ApplicationActive() const {
    const QWidget* active = QApplication::activeWindow();
    return active && active->isVisible();
}

void TMainForm::TransferDone() {
    if (engine_) engine_->AutoReplaceTransferDone();
    SetZOrder(this, false);
}

void TMainForm::Beep() { services_.desktop->beep(kExclamationBeep); }

void TMainForm::SetTypeItEnabled(bool enabled) { TypeItBtn->setEnabled(enabled); }

void TMainForm::SetInputFieldMode(bool on) {
    FInputFieldMode = on;
    if (on) {
        if (!MinimisedApplication()) HideOnly();
        SetHookState(FSM_WATCHING);
    } else if (!MinimisedApplication()) {
        showNormal();
    }
}

void TMainForm::HideOnly() {
    const MainWindowSession::KeepWindows keep(*session_);
    hide();
}

bool TMainForm::ReviewWindowExists() const { return session_ && session_->ReviewWindowExists(); }
void TMainForm::StartInputSession() { session_->StartInputSession(); }
void TMainForm::TypeIntoInputField(bool tagged) { session_->TypeIntoInputField(tagged); }
QWidget* TMainForm::InputFieldMemoWidget() { return FInputFieldMode ? session_->InputFieldMemoWidget() : nullptr; }
void TMainForm::HideSessionWindows() {
    if (session_) session_->HideSessionWindows();
}
void TMainForm::ShowSessionWindowsAgain() {
    if (session_) session_->ShowSessionWindowsAgain();
}

void TMainForm::SetSuggestionsEnabled(bool enabled) {
    FSuggestionsEnabled = enabled;
    if (!suggestions_) return;
    const tv::Settings& values = settings_->values();
    suggestions_->SetActive(enabled && values.replaceOption(ropt::AutoReplaceAlwaysShow) &&
                            values.replaceOption(ropt::AutoReplace));
}

// ---- Focus around a transfer

void TMainForm::SwitchToTarget(uint8_t state) {
    if (MinimisedApplication()) return;
    SetHookState(state);
    ForceForeground();
    HideForTransfer();
    services_.clock->sleepMs(static_cast<uint32_t>(std::max(0, settings_->values().pause)));
    QCoreApplication::processEvents();
}

void TMainForm::HideForTransfer() {
    SetTypeItEnabled(false);
    MinimizeAndReturn();
    const tv::Settings& values = settings_->values();
    if (suggestions_ && values.replaceOption(ropt::AutoHideSuggestionWindow) &&
        values.replaceOption(ropt::AutoReplaceAlwaysShow) && FSuggestionsEnabled) {
        suggestions_->SetActive(true);
    }
}

void TMainForm::MinimizeAndReturn() {
    if (FInputFieldMode || FTargetFocus == 0) {
        MinimizeApplication();
        return;
    }
    MinimizeApplication();
    services_.clock->sleepMs(static_cast<uint32_t>(std::clamp(settings_->values().pause / 20, 1, 50)));
    QCoreApplication::processEvents();
    if (services_.desktop->foregroundWindow() != FTargetWindow) RestoreTargetFocus();
    FTargetFocus = 0;
}

void TMainForm::ReturnToTarget() {
    if (!FInputFieldMode) RestoreTargetFocus();
    SetTypeItEnabled(false);
    KeywordEdit->selectAll();
    if (HookState() == FSM_OWNWINDOW) SetHookState(FSM_WATCHING);
    controller_->UpdateCaption();
}

// A window that is already in front, or a control that already has the focus, is left as it
// is: asking again would only move the focus about while the text is being typed.
void TMainForm::RestoreTargetFocus() {
    if (FTargetFocus == 0) return;
    Desktop& desktop = *services_.desktop;
    try {
        if (desktop.foregroundWindow() != FTargetWindow) {
            desktop.activate(FTargetWindow);
            const int delay = settings_->values().switchFocusDelay;
            if (delay > 0) services_.clock->sleepMs(static_cast<uint32_t>(delay));
        }
        if (desktop.focusWindow() != FTargetFocus) desktop.setFocus(FTargetFocus);
    } catch (...) {
        // A target that is gone takes the text wherever the focus is.
    }
}

void TMainForm::RestoreCallerFocus() {
    if (FKeyFocus == 0) return;
    Desktop& desktop = *services_.desktop;
    try {
        if (desktop.foregroundWindow() != FKeyWindow) desktop.activate(FKeyWindow);
        if (desktop.focusWindow() != FKeyFocus) desktop.setFocus(FKeyFocus);
    } catch (...) {
    }
}

bool TMainForm::IsKeyDown(uint8_t virtualKey) { return services_.desktop->isKeyDown(virtualKey); }

void TMainForm::SendKey(uint8_t virtualKey, int flags) {
    const uint8_t scanCode = scanCodeOf(virtualKey);
    if (flags & kKeyDownFlag) services_.hooks->SimKey(virtualKey, scanCode, 0, 0);
    if (flags & kKeyUpFlag) services_.hooks->SimKey(virtualKey, scanCode, 2, 0);
}

// ---- Activation

void TMainForm::InstallApplicationHandlers() {
    if (applicationHandlers_) return;
    applicationHandlers_ = true;
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) {
            ApplicationActivate();
        } else if (deactivateHandler_) {
            ApplicationDeactivate();
        }
    });
}

bool TMainForm::MainWindowIsActiveForm() const {
    const QWidget* active = QApplication::activeWindow();
    return (active ? active : lastActiveForm_.data()) == this;
}

void TMainForm::ApplicationActivate() {
    if (HookState() == FSM_WATCHING && !MinimisedApplication()) SetHookState(FSM_OWNWINDOW);
    if (MainWindowIsActiveForm()) SetZOrder(this, true);
    if (FInputFieldMode) {
        SetHookState(FSavedHookState == FSM_WATCHING || FSavedHookState == FSM_OWNWINDOW ? FSavedHookState
                                                                                         : FSM_WATCHING);
    }
    QTextCursor cursor = Memo1->textCursor();
    cursor.movePosition(QTextCursor::Start);
    Memo1->setTextCursor(cursor);
}

void TMainForm::ApplicationDeactivate() {
    try {
        const uint8_t state = HookState();
        if (!FInputFieldMode && state == FSM_OWNWINDOW && !ActiveInputBox() && !controller_->FileDialogOpen()) {
            if (ScriptRunning() || MainWindowIsActiveForm() || MinimisedApplication()) {
                SetHookState(FSM_WATCHING);
            } else {
                SetZOrder(this, true);
                SetZOrder(lastActiveForm_.data(), true);
            }
        } else if (FInputFieldMode || ActiveInputBox()) {
            if (FInputFieldMode) FSavedHookState = state;
            SetHookState(FSM_OWNWINDOW);
            SetZOrder(this, true);
            SetZOrder(lastActiveForm_.data(), true);
        }
    } catch (...) {
    }
    if (suggestions_ && FSuggestionsEnabled) suggestions_->Reshow();
}

void TMainForm::FormActivate() {
    if (FInputFieldMode) SetHookState(FSM_OWNWINDOW);
    if (!MinimisedApplication()) SetHookState(FSM_OWNWINDOW);
}

void TMainForm::WMSetHookStateDelayed(uint8_t state, uint32_t delayMs) {
    Clock& clock = *services_.clock;
    const uint32_t start = clock.tickCount();
    for (uint32_t passed = 0; passed < delayMs; passed = elapsedTicks(start, clock.tickCount())) {
        QCoreApplication::processEvents();
        clock.sleepMs(std::min(kDelayedStateStepMs, delayMs - passed));
    }
    // Directly, also in a second instance.
    services_.hooks->SetFSMState(state);
}

} // namespace tv
