/*
 * Builds the main window's panels, grid, tab strip, splitter and menus, and wires them to helper
 * objects that each take one area of behaviour and call back into this window. Start runs the
 * start-up in a fixed order: hooks, command line, settings, help, then the current dictionary. A
 * second instance only hands over to the running one and closes. Deferred steps such as the first
 * show, closes and script busy counts are posted as internal messages and come back through
 * customEvent into Dispatch. Closing saves the settings, asks before exit where set to, and
 * releases the keyboard hooks.
 */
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
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include "app/EntriesController.h"
#include "app/EntryBoxViews.h"
#include "app/EntryClipboard.h"
#include "app/EntryCommands.h"
#include "app/FindInEntries.h"
#include "app/FindInEntriesWidgets.h"
#include "app/LineLists.h"
#include "app/MainFormLayout.h"
#include "app/MainWindowAboutHost.h"
#include "app/MainWindowActivation.h"
#include "app/MainWindowDictionaryHost.h"
#include "app/MainWindowEngine.h"
#include "app/MainWindowEngineSide.h"
#include "app/MainWindowFileShortcuts.h"
#include "app/MainWindowHookSink.h"
#include "app/MainWindowPreferences.h"
#include "app/MainWindowPreferencesHost.h"
#include "app/MainWindowSession.h"
#include "app/MainWindowSettingsView.h"
#include "app/MainWindowShortcutKeys.h"
#include "app/MainWindowStatistics.h"
#include "app/MainWindowTagDialogs.h"
#include "app/MainWindowTyping.h"
#include "app/PrintListing.h"
#include "app/SaveSettings.h"
#include "app/ScriptHost.h"
#include "app/TApplication.h"
#include "app/TAssistantForm.h"
#include "app/TDictionaryTabBar.h"
#include "app/TEntryGrid.h"
#include "app/TGrabBar.h"
#include "app/THelpSystem.h"
#include "app/TMainMenu.h"
#include "app/TclScriptEvaluator.h"
#include "app/TcpCommandServer.h"
#include "app/TextToTypeBox.h"
#include "app/TextToTypeMemo.h"
#include "dialogs/KeyStatistics.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TDictionaryInfoDlg.h"
#include "dialogs/TErrorReportDlg.h"
#include "dialogs/TRecordDlg.h"
#include "dialogs/TStatisticsDlg.h"
#include "dialogs/TXFindDialog.h"
#include "engine/HighestChar.h"
#include "engine/OptionBits.h"
#include "engine/TypingDriver.h"
#include "input/TInputTclTagDlg.h"
#include "input/TclInputBoxes.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/ClockTime.h"
#include "platform/FileDialogs.h"
#include "platform/Launcher.h"
#include "platform/TrayIcon.h"
#include "scripting/TTclInterface.h"
#include "store/core/DateTime.h"
#include "store/core/EntryBlock.h"
#include "store/core/Exceptions.h"
#include "store/core/IniFile.h"
#include "store/core/KeywordCollator.h"
#include "store/core/PathUtils.h"
#include "store/ui/PostClick.h"
#include "store/ui/TMessageDialog.h"

namespace tv {

// The constructor sets it to the window; the destructor clears it only while it still names that
// window.
TMainForm* MainForm = nullptr;

namespace {

const QString kProductCaption = QStringLiteral("Tavelkorn");
const QString kVersion = QStringLiteral("10.14");
constexpr const char* kHelpFileName = "tv10.chm";
constexpr const char* kIniFileName = "Tavelkrn.ini";
constexpr const char* kGuideFileName = "Tv10HowToGuide.pdf";
constexpr const char* kConverterFileName = "Tvcnv";
constexpr int kPanelColour = 16777088;

// ControlBox is the plain rectangle the layout functions work on; these two convert between it and
// a widget's geometry.
ControlBox boxOf(const QWidget* w) { return {w->x(), w->y(), w->width(), w->height()}; }
void place(QWidget* w, const ControlBox& box) { w->setGeometry(box.left, box.top, box.width, box.height); }

QLabel* label(const QString& text, QWidget* parent, int left, int top) {
    auto* l = new QLabel(text, parent);
    // Sized to its text first, since only the position is given.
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
    pixmap.fill(ColourOf(kPanelColour));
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
    // Any error, such as a missing path, counts as not a file and throws nothing.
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

} // namespace

// ---- Creation

TMainForm::TMainForm(TMainFormServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)) {
    // With no file system supplied, a local one is made and owned here, so services_.fileSystem is
    // never null after this.
    if (!services_.fileSystem) {
        localFileSystem_ = std::make_unique<LocalFileSystemView>();
        services_.fileSystem = localFileSystem_.get();
    }
    MainForm = this;
    setWindowTitle(kProductCaption);
    // CreateControls runs before any helper, since the views made below wrap KeywordEdit, Memo1
    // and Grid.
    CreateControls();
    activation_ = std::make_unique<MainWindowActivation>(*this);
    settingsView_ = std::make_unique<MainWindowSettingsView>(*this);
    dictionaryHost_ = std::make_unique<MainWindowDictionaryHost>(*this);
    shortcutKeys_ = std::make_unique<MainWindowShortcutKeys>(*this);
    engineSide_ = std::make_unique<MainWindowEngineSide>(*this);
    hookSink_ = std::make_unique<MainWindowHookSink>(*this);
    statistics_ = std::make_unique<MainWindowStatistics>(*this);
    aboutHost_ = std::make_unique<MainWindowAboutHost>(*this, services_.registry);
    settings_ = std::make_unique<MainSettings>(*settingsView_, *services_.hooks);
    // The supplied file dialogs and file steps, or the real ones when none were given.
    FileDialogs& fileDialogs = services_.fileDialogs ? *services_.fileDialogs : CurrentFileDialogs();
    FileSteps& fileSteps = services_.fileSteps ? *services_.fileSteps : FileSteps::Real();
    controller_ =
        std::make_unique<DictionaryController>(*dictionaryHost_, settings_->values(), fileDialogs, fileSteps, this);
    // Static, so the proxy outlives this window and the engine and entry clipboard it is handed
    // to.
    static CurrentClipboardProxy clipboardProxy;
    engine_ = std::make_unique<MainWindowEngine>(*this, *engineSide_, *shortcutKeys_, clipboardProxy);
    typing_ = std::make_unique<MainWindowTyping>(*this);
    session_ = std::make_unique<MainWindowSession>(*this);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { session_->SetQuitting(); });
    keywordBoxView_ = std::make_unique<KeywordBoxWidgetView>(KeywordEdit);
    textToTypeView_ = std::make_unique<TextToTypeWidgetView>(Memo1);
    entries_ = std::make_unique<EntriesController>(controller_->Dictionary(), settings_->values(), controller_->Tabs(),
                                                   *dictionaryHost_, *Grid, *keywordBoxView_, *textToTypeView_);
    // Attached only now that the controller's dictionary exists; until here the grid showed its
    // empty list.
    Grid->Attach(controller_->Dictionary(), settings_->values());
    Grid->SetController(entries_.get());
    HotKeyTable& hotKeys = shortcutKeys_->HotKeys();
    entryCommands_ = std::make_unique<EntryCommands>(*dictionaryHost_, *controller_, settings_->values(), hotKeys,
                                                     *entries_, this);
    // The pending entry is fetched from the engine's requests each time a command asks, not at
    // construction.
    entryCommands_->SetPendingEntrySource([this] { return engine_->Requests().TakePendingEntry(); });
    entryClipboard_ = std::make_unique<EntryClipboard>(*dictionaryHost_, *controller_, *entries_, *entryCommands_,
                                                       hotKeys, clipboardProxy);
    // The commands and the clipboard refer to each other, so the clipboard is handed over once
    // both exist.
    entryCommands_->SetClipboard(entryClipboard_.get());
    CreateFindInEntries();
    // The callback sets the hook state back to FSM_OWNWINDOW whenever the listing calls it.
    printListing_ = std::make_unique<PrintListing>(*dictionaryHost_, *controller_, fileDialogs, *services_.clock,
                                                   [this] { activation_->SetHookState(FSM_OWNWINDOW); });
    // Made here and not in CreateControls, because it needs the controller's tab model.
    TabSet1 = new TDictionaryTabBar(controller_->Tabs(), DictionaryPnl);
    TabSet1->setFixedHeight(22);
    TabSet1->setAutoFillBackground(true);
    PaintBackground(TabSet1, kPanelColour);
    // The menus come after the controller, print listing, entry commands, clipboard and find
    // objects, because CreateMenus connects their actions to them.
    CreateMenus();
    // The Text to Type box needs the menu's ShowTextToTypeBox1 action, so it follows CreateMenus;
    // the last part fetches the last typed text when asked.
    textToTypeBox_ = std::make_unique<TextToTypeBox>(TextToTypeBoxParts{
        InputPnl, TextToTypeLbl, static_cast<TextToTypeMemo*>(Memo1), KeywordEdit, Menu->ShowTextToTypeBox1, settingsView_.get(),
        &settings_->values().showTextToTypeBox, [this] { return typing_->GetLastTypedText(); }});
    connect(Menu->ShowTextToTypeBox1, &QAction::triggered, this, [this] { textToTypeBox_->ShowTexttoTypebox1Click(); });
    connect(Menu->TclScript1, &QAction::triggered, this, [this] { RunTclScript1Click(CommandSender::MenuItem); });
    CreateMessages();
    // File shortcuts report failures through ExecuteErrorMsg, which CreateMessages has just made.
    fileShortcuts_ = std::make_unique<MainWindowFileShortcuts>(*this, *ExecuteErrorMsg);
    // The callbacks give the preferences what they need from this window: rebuilding the file
    // shortcuts menu and the claimable keys, the current file, choosing a link file, and showing
    // help.
    preferences_ = std::make_unique<MainWindowPreferences>(
        *services_.hooks,
        MainWindowPreferencesParts{[this] {
                                       fileShortcuts_->BuildShortcutsMenu();
                                       shortcutKeys_->UpdateClaimableKeys();
                                   },
                                   [this] { return controller_->CurrentFile(); },
                                   [this] { return controller_->ChooseLinkFile(); },
                                   [this](int context) { HelpContext(context); }});
    preferencesHost_ = std::make_unique<MainWindowPreferencesHost>(*this, *preferences_);
    ConnectPreferencesCommands();
    resize(kDesignWidth, kDesignHeight);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // An application-wide filter: eventFilter sees the keys and window activations of every widget
    // in the program, not only this window's.
    qApp->installEventFilter(this);
}

QString TMainForm::ProductCaption() { return kProductCaption; }

void TMainForm::CreateControls() {
    // These positions are the design layout; InputPnlResize and DictionaryPnlResize place the
    // controls again whenever a panel is resized.
    MainPnl = new QWidget(this);
    setCentralWidget(MainPnl);

    InputPnl = new QFrame(MainPnl);
    PaintBackground(InputPnl, kPanelColour);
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
    // Both buttons stand above the Text to Type box, clear of its scroll bar.
    TypeItBtn->setGeometry(kDesignWidth - 83, 8, 75, 25);
    HideBtn = new QPushButton(QStringLiteral("Hide"), InputPnl);
    HideBtn->setToolTip(QStringLiteral("Hide and activate Tavelkorn"));
    HideBtn->setGeometry(kDesignWidth - 83, 37, 75, 25);
    TestLbl = label(QStringLiteral("agqM"), InputPnl, 0, 0);
    TestLbl->hide();

    DictionaryPnl = new QFrame(MainPnl);
    PaintBackground(DictionaryPnl, kPanelColour);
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
    // The thickness is set before the bounds, so SetBounds below already uses it.
    GrabBar->SetThickness(kGrabBarThickness);
    GrabBar->setToolTip(QStringLiteral("Drag this bar to resize the panels"));
    // Runs after the bar has sized its two windows, laying the panels out across MainPnl.
    GrabBar->OnRealign = [this] { LayoutMainPanel(); };
    GrabBar->SetBounds(QRect(0, kInputPanelHeight, MainPnl->width(), kGrabBarThickness));
    GrabBar->SetWindowA(InputPnl);
    // The input panel and the dictionary panel are the two windows the bar sizes from now on.
    GrabBar->SetWindowB(DictionaryPnl);

    // Their resize events reach eventFilter, which lays out each panel's controls.
    for (QWidget* w : {MainPnl, static_cast<QWidget*>(InputPnl), static_cast<QWidget*>(DictionaryPnl)}) {
        w->installEventFilter(this);
    }
    // A left click on the label reaches eventFilter and toggles the check box.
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
    // Updated each time the Help menu opens, so the guide item follows whether the guide file
    // exists at that moment.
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
    // Without a tray service the tray menu is simply not attached.
    if (TrayIcon* tray = services_.tray) {
        tray->setIcon(productIcon());
        tray->setCaption(kProductCaption);
        tray->setMenu(Menu->TrayPopupMenu);
        // A single click and a double click on the tray icon both open the window.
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
    // With FDestroying set, ReleaseHooks does not attach the typing engine while the parts are
    // being torn down.
    FDestroying = true;
    // The command server goes first, so no remote request arrives while the rest is taken apart.
    commandServer_.reset();
    session_.reset();
    // The grid and the keyword box outlive the entries behaviour they report to.
    Grid->SetController(nullptr);
    // Cut so that text changes during teardown no longer call KeywordEditChange.
    KeywordEdit->disconnect(this);
    // No injection thread outlives the keyboard layer it types through.
    typing_->Driver().Shutdown();
    ReleaseHooks();
    // The engine first, then its windows, which write their places while the settings file is
    // still this run's.
    engine_->Release();
    help_.reset();
    // Removed because eventFilter uses helpers that are about to be destroyed.
    qApp->removeEventFilter(this);
    if (MainForm == this) MainForm = nullptr;
}

// ---- Start-up

int TMainForm::Start() {
    // While creating_ is set, QueryEndSession only notes the request; Start queues it once
    // start-up has succeeded.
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
        // Queued, so the delayed end of session runs from the event loop after Start has returned.
        QMetaObject::invokeMethod(this, [this] { QueryEndSession(); }, Qt::QueuedConnection);
    }
    return status;
}

void TMainForm::CreateWnd() {
    FSecondInstance = false;
    windowId_ = static_cast<WindowId>(winId());
    // A non-zero result marks this as a second instance: no keyboard filter is installed and the
    // rest of start-up only prepares the hand-over.
    if (services_.hooks->InitHooksDll(windowId_, hookSink_.get()) != 0) {
        FSecondInstance = true;
        return;
    }
    // FFilterInstalled lets ReleaseHooks remove the filter only once.
    services_.hooks->InstallKeyboardFilter(1);
    FFilterInstalled = true;
    activation_->SetHookState(FSM_OWNWINDOW);
    activation_->EnableMinimizeHandler();
}

int TMainForm::FormCreate() {
    // kCreating stays in force until start-up succeeds; a failed start-up returns before the phase
    // goes back to idle, so IsIdle stays false.
    Typing().SetTypingPhase(TypingDriver::kCreating);
    engine_->SetSuggestionsEnabled(true);
    FInitialized = false;
    FConfigDir = services_.defaultConfigDir;
    FHighestChar = HighestSortingChar(KeywordCollator::instance());
    // A second instance never shows a window of its own, so its tray icon is disabled.
    if (services_.tray) services_.tray->setEnabled(!FSecondInstance);
    try {
        // Order matters: the command line may change FConfigDir, which LoadSettings then reads the
        // ini file from.
        ParseCommandLine();
        LoadSettings();
        CreateHelpSystem();
    } catch (const std::exception& e) {
        ShowStartupError(QString::fromStdString(e.what()));
        return 1;
    }
    // FInitialized enables AutoReplaceChkClick and SaveSettings, and makes AppException hide the
    // window around its box.
    FInitialized = true;
    if (!FSecondInstance) MakeDictionaryCurrent();
    RefreshGrid(0);
    if (!FSecondInstance) InstallDeactivateHandler();
    Typing().SetTypingPhase(TypingDriver::kIdle);
    return 0;
}

void TMainForm::ParseCommandLine() {
    // FConfigDir is passed as the default that the command line may override.
    const ParsedCommandLine parsed = parseCommandLine(services_.arguments, *services_.fileSystem, FConfigDir);
    // Thrown on to FormCreate's catch, which shows the parser's error and fails the start.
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
        // The ini object lives only for this block, so it is gone before the menus are built and
        // the splash shows.
        IniFile ini = OpenIniFile();
        LoadIniSettings(*settings_, ini, FSecondInstance, ToDateTime(services_.clock->now()));
    }
    // Built from the settings just read, also for a second instance.
    fileShortcuts_->BuildShortcutsMenu();
    FSettingsRead = true;
    // A second instance stops here: no splash, Tcl, tabs or history.
    if (FSecondInstance) return;
    ShowStartupSplash();
    // For a close asked for during the splash, the About box is shown again and a close is posted,
    // which runs once the event loop handles it.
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
    // The input boxes take today's date from the clock and their parent window from the session
    // each time they need them.
    scriptBoxes_ = std::make_unique<TclScriptInputBoxes>(
        *session_,
        [this] { return ClockDateTime(*services_.clock).date(); },
        [this] { return session_->InputBoxWindow(); });
    FTcl->SetInputBoxes(scriptBoxes_.get());
    tclEvaluator_ = std::make_unique<TclScriptEvaluator>(*FTcl);
    // Now that every command reaches what it needs: the input boxes, and the window's busy
    // count that a script's exit raises.
    FTcl->RunStartupScripts(startup);
}

void TMainForm::StartCommandServer(uint16_t port) {
    // The evaluator is looked up through Scripts() on each request, because the server starts from
    // ParseCommandLine, before CreateTclInterface; an early request gets the NoTclInterpreter that
    // Scripts() makes.
    auto server = std::make_unique<TcpCommandServer>([this]() -> TclEvaluator& { return Scripts(); },
                                                     [this] { return IsIdle(); });
    server->Listen(port);
    commandServer_ = std::move(server);
}

bool TMainForm::IsIdle() const {
    const QWidget* active = QApplication::activeWindow();
    const TypingDriver& typing = typing_->Driver();
    // Idle only when a remote command can run without disturbing anything: no typing, no input
    // field mode, the typing timer off, no other request under way, no modal box, and no other
    // window of the program active.
    return typing.TypingPhase() == TypingDriver::kIdle && !activation_->InputFieldMode() && !typing.Timer1Enabled() &&
           !(commandServer_ && commandServer_->RequestBusy()) && !QApplication::activeModalWidget() &&
           (!active || active == this);
}

void TMainForm::RunTclScript1Click(CommandSender sender) {
    // CommandGuard may refuse the command, and then nothing is changed.
    if (!controller_->CommandGuard(sender)) return;
    const bool wasVisible = isVisible();
    // The window is hidden while the console runs and shown again afterwards only if it was
    // visible before.
    if (wasVisible) hide();
    // Suggestions are switched off, and later back on, only when the suggestion window exists and
    // is active.
    const bool suggestionsOff = engine_->SuggestionWindow() && engine_->SuggestionWindow()->Active();
    if (suggestionsOff) engine_->SetSuggestionsEnabled(false);
    {
        // Also when the console throws: the exception then goes on to the application's handler.
        struct Afterwards {
            TMainForm& form;
            bool suggestionsOff, wasVisible;
            ~Afterwards() {
                if (suggestionsOff) form.AutoReplace().SetSuggestionsEnabled(true);
                if (!wasVisible) return;
                form.Activation().RestoreApplication();
                // Shown in the normal state, neither minimised nor maximised.
                form.setWindowState(form.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
                form.show();
            }
        } afterwards{*this, suggestionsOff, wasVisible};
        ShowScriptConsole();
    }
    // The entry index of the current row: the row number would move the selection down one.
    RefreshGrid(Grid->CurrentRow() - 1);
    ShowKeywordEntry();
}

int TMainForm::TclBusyCount() const { return FTcl ? FTcl->BusyCount() : 0; }

TclEvaluator& TMainForm::Scripts() {
    // Made on first use when no Tcl interface exists yet; CreateTclInterface later replaces it
    // with the real evaluator.
    if (!tclEvaluator_) tclEvaluator_ = std::make_unique<NoTclInterpreter>(std::string());
    return *tclEvaluator_;
}

void TMainForm::RunOnTransferDoneScript() {
    // Runs only when a Tcl interface exists and the script text is not empty.
    if (FTcl && !FTcl->FOnTransferDoneScript.empty()) FTcl->Eval(FTcl->FOnTransferDoneScript);
}

void TMainForm::EnableDictLinks1Click() { controller_->EnableDictLinks1Click(CommandSender::Code); }

void TMainForm::ShowScriptConsole() { RunTclConsole(this, MainWindowTagContext(*this)); }

void TMainForm::ShowStartupSplash() { ShowAboutBox(*aboutHost_, true); }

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
    // Only shows the program asks for, not those the window system reports, mark the window as
    // shown and run FormShow.
    if (!event->spontaneous()) {
        settingsView_->SetShown();
        FormShow();
    }
}

void TMainForm::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    // The session's windows hide with the main window; session_ may already be gone when the
    // window hides during destruction.
    if (!event->spontaneous() && session_) session_->HideSessionWindows();
}

void TMainForm::FormShow() {
    if (session_) session_->ShowSessionWindowsAgain();
    activation_->SetZOrder(this, true);
    // The rest runs only until the first show is done.
    if (FFirstShowDone) return;
    if (!FSecondInstance) {
        // The first instance finishes its first show from the event loop, in WMFirstShow, once
        // this show has completed.
        PostMessage(WM_FIRSTSHOW);
        return;
    }
    // A second instance asks the running one to show its main window; if there is none, or the
    // request fails, the already-running box is shown. Either way it then closes itself.
    if (services_.hooks->GetMainWindow() == 0 || !services_.hooks->PostShowMainWindow()) {
        AlreadyRunningMsg->Execute();
    }
    FFirstShowDone = true;
    PostMessage(WM_CLOSE);
}

void TMainForm::WMFirstShow() {
    if (FFirstShowDone) return;
    // Pending events, the show among them, are handled before the window is forced to the front.
    QCoreApplication::processEvents();
    activation_->ForceForeground();
    // With RunMinimized the window hides through a posted click on Hide, at most once;
    // FNoAutoMinimize also stays set when MakeDictionaryCurrent found no dictionary to open.
    if (!FNoAutoMinimize && settings_->values().option(opt::RunMinimized)) {
        PostClick(HideBtn);
        FNoAutoMinimize = true;
    }
    // The hook state moves from FSM_OWNWINDOW, set in CreateWnd, to FSM_WATCHING only after the
    // first show.
    activation_->SetHookState(FSM_WATCHING);
    FFirstShowDone = true;
}

void TMainForm::WMShowMainWindow() {
    TrayOpenOptClick();
    activation_->ForceForeground();
}

void TMainForm::WMShowHideMain(bool show) {
    if (!show) {
        hide();
        return;
    }
    activation_->RestoreApplication();
    showNormal();
}

// ---- Closing

void TMainForm::closeEvent(QCloseEvent* event) {
    // Once a close has been accepted, later close events pass straight through.
    if (FClosing) {
        event->accept();
        return;
    }
    if (controller_->Busy().Busy()) {
        // A file is being read or written: the close comes once it is done.
        event->ignore();
        // A close started by a script is marked, so its repeat after the file work still lowers
        // the script's busy count in Dispatch; scriptCloseDeferred_ keeps this pass from lowering
        // it.
        const uintptr_t mark = scriptClose_ ? kScriptCloseMark : 0;
        scriptCloseDeferred_ = scriptClose_;
        controller_->Busy().RequestClose([this, mark] { PostMessage(WM_CLOSE, mark); });
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FClosing = true;
    event->accept();
    // FormClose releases the hooks, then Closed tells the listeners.
    FormClose();
    emit Closed();
}

bool TMainForm::FormCloseQuery() {
    try {
        // Saved before the question, so the settings are kept even if the exit is cancelled; a
        // failed save is reported but does not stop the close.
        SaveSettings();
    } catch (const std::exception& e) {
        AppException(QString::fromStdString(e.what()));
    }
    bool canClose = true;
    try {
        // QuerySave may throw to call off the close; the window then stays open, except when a
        // close was requested, which goes ahead.
        controller_->QuerySave();
        // No confirmation when the option turns it off, for a second instance, for a requested
        // close, at the end of a session, or while a script runs.
        const bool confirm = !settings_->values().option(opt::NoConfirmExit) && !FSecondInstance &&
                             !FCloseRequested && !FEndingSession && !ScriptRunning();
        if (confirm) {
            canClose = ExitMsg->Execute() == mrOk;
        } else if (FEndingSession) {
            activation_->RestoreApplication();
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
    // Skipped during destruction, where the engine is released right after.
    if (!FDestroying) AttachTypingEngine();
    if (FFilterInstalled) {
        FFilterInstalled = false;
        try {
            services_.hooks->InstallKeyboardFilter(0);
        } catch (const std::exception&) {
            // The hooks go with the program in any case.
        }
    }
    // windowId_ is set before InitHooksDll, so a second instance calls UninstallHooksDll too.
    if (windowId_ != 0) services_.hooks->UninstallHooksDll(windowId_);
}

bool TMainForm::QueryEndSession() {
    // During Start the end of a session is put off: false is returned now, and Start queues this
    // call again after a successful start-up.
    if (creating_) {
        endSessionPending_ = true;
        return false;
    }
    // FEndingSession holds only for this close and is cleared again when it throws; FormCloseQuery
    // reads it to skip the confirmation.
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
    // Nothing is written for a second instance or before start-up finished, so a failed start
    // leaves the ini file as it was.
    if (state.secondInstance || !state.initialized) return;
    KeyStatistics counts;
    statistics_->GetKeyStatistics(counts.autoKeys, counts.userKeys);
    counts.statDate = statistics_->StatDate();
    state.keyStatistics = counts;
    IniFile ini = OpenIniFile();
    // commit is reached only if tv::SaveSettings returned without throwing.
    IniUpdate update(ini);
    tv::SaveSettings(state, *settings_, ini);
    update.commit();
}

void TMainForm::AppException(const QString& message) {
    // Before start-up finished the box is shown alone; afterwards the window is hidden while the
    // box is up and shown again if it was visible.
    if (!FInitialized) {
        ShowExceptionBox(message);
        return;
    }
    const bool wasVisible = isVisible();
    if (wasVisible) hide();
    ShowExceptionBox(message);
    if (wasVisible) show();
}

void TMainForm::ShowException(const std::exception& error) {
    // EAbort cancels without any box.
    if (dynamic_cast<const EAbort*>(&error)) return;
    AppException(QString::fromStdString(error.what()));
}

// ---- Internal messages

void TMainForm::PostMessage(unsigned message, uintptr_t wParam, intptr_t lParam, QByteArray data) {
    // Posted: Dispatch runs later from the event loop, through customEvent.
    QCoreApplication::postEvent(this, new InternalMessageEvent(message, wParam, lParam, std::move(data)));
}

intptr_t TMainForm::SendMessage(unsigned message, uintptr_t wParam, intptr_t lParam, const QByteArray& data) {
    // Sent: Dispatch runs at once and always returns 0.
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
    case WM_CLOSE: {
        // tv_window exit raised the count when it queued this close: it comes down once the
        // close has been handled, unless a file being read or written put the close off (it
        // comes again, marked).
        const bool byScript = wParam == kScriptCloseMark && FTcl;
        // scriptClose_ tells closeEvent, during the close() below, that this close came from a
        // script.
        scriptClose_ = byScript;
        scriptCloseDeferred_ = false;
        close();
        scriptClose_ = false;
        if (byScript && !scriptCloseDeferred_) FTcl->BusyDec();
        break;
    }
    case WM_SHOWMAINWINDOW: WMShowMainWindow(); break;
    case WM_RUNFILESHORTCUT: WMRunFileShortcut(static_cast<uint16_t>(wParam), lParam != 0); break;
    case WM_TYPEIT: TypeItBtnClick(); break;
    case WM_STARTTYPING: WMStartTyping(); break;
    case WM_APPMINIMIZED: break;
    case WM_SHOWHIDEMAIN: WMShowHideMain(wParam != 0); break;
    case WM_FIRSTSHOW: WMFirstShow(); break;
    case WM_RESTORETARGETFOCUS: typing_->RestoreTargetFocus(); break;
    case WM_APPDEACTIVATE: ApplicationDeactivate(); break;
    case WM_TCLBUSYINC:
        if (FTcl) FTcl->BusyInc();
        break;
    case WM_TCLBUSYDEC:
        if (FTcl) FTcl->BusyDec();
        break;
    case WM_APPRESTORE: activation_->RestoreApplication(); break;
    case WM_SETHOOKSTATEDELAYED:
        // Only the low byte of wParam is the state; a zero or negative lParam is passed as 0.
        activation_->SetHookStateDelayed(static_cast<uint8_t>(wParam & 0xFF),
                                         lParam > 0 ? static_cast<uint32_t>(lParam) : 0);
        break;
    default: break;
    }
    return 0;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == InputPnl) InputPnlResize();
        if (watched == DictionaryPnl) DictionaryPnlResize();
        break;
    case QEvent::WindowActivate:
        // Any top-level window of the program, not only this one, is reported to the activation
        // helper.
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow()) {
            activation_->WindowActivated(widget);
        }
        break;
    case QEvent::WindowStateChange:
        if (watched == this) activation_->WindowStateChanged();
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
        if (activation_->ApplicationMinimized()) return true;
        // A key for KeywordEdit reaches this filter for KeywordEdit and may come again for its
        // parents as it propagates; only the copy for the focus widget, or for the window itself,
        // is handled.
        if (widget != keyFocusWidget() && widget != this) break;
        if (event->type() != QEvent::KeyPress) break;
        auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(key)) return true;
        // Keys the window leaves alone go to the entries controller when typed in the keyword box,
        // such as the arrow keys its hint names.
        if (widget == KeywordEdit && entries_->KeywordEditKeyDown(ShortcutOfKeyEvent(*key))) return true;
        break;
    }
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Keys go to the window's own focus widget. Without a window manager the application may not
// count as active yet, and then it names no focus widget of its own.
QWidget* TMainForm::keyFocusWidget() const {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : focusWidget();
}

bool TMainForm::FormKeyDown(QKeyEvent* event) {
    // Any key handled here puts the hook into own-window state first.
    activation_->SetHookState(FSM_OWNWINDOW);
    // The keypad flag is dropped, so the keypad's Enter counts like Return.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        HelpContext(kFormHelpContext);
        return true;
    }
    // Type It is the default button and Hide the cancel button.
    QWidget* focus = keyFocusWidget();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier &&
        (focus == KeywordEdit || focus == Memo1 || focus == Grid)) {
        TypeItBtnClick();
        return true;
    }
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        HideBtnClick();
        return true;
    }
    // The labels' letter shortcuts work with Alt alone; with any other set of modifiers the key
    // passes on.
    if (event->modifiers() != Qt::AltModifier) return false;
    switch (event->key()) {
    case Qt::Key_K: KeywordEdit->setFocus(); return true;
    case Qt::Key_X:
        // Alt+X is consumed even while the Text to Type box is hidden; the focus moves only when
        // it is visible.
        if (Memo1->isVisible()) Memo1->setFocus();
        return true;
    case Qt::Key_N: Grid->setFocus(); return true;
    case Qt::Key_A: AutoReplaceLblClick(); return true;
    default: return false;
    }
}

// A posted click, so the toggle and its handler run later from the event loop.
void TMainForm::AutoReplaceLblClick() { PostClick(AutoReplaceChk); }

void TMainForm::AutoReplaceChkClick() {
    // Toggles before FInitialized is set are not acted on.
    if (!FInitialized) return;
    const bool on = AutoReplaceChk->isChecked();
    settings_->values().setReplaceOption(ropt::AutoReplace, on);
    AutoReplaceSetOptions(settings_->values().replaceOptions);
    AttachTypingEngine();
    // The current dictionary is handed to auto-replace only when it is switched on.
    if (on) AutoReplaceSetDictionary(controller_->CurrentFile());
}

// ---- Layout

// The panels' alignment after the bar sized them: the input panel along the top, the dictionary
// panel filling the rest below the bar.
void TMainForm::LayoutMainPanel() {
    const int width = MainPnl->width();
    const int height = MainPnl->height();
    InputPnl->setGeometry(0, 0, width, InputPnl->height());
    // The dictionary panel starts right below the bar and takes what is left, never a negative
    // height: height 400 with the bar at 150 and thickness 6 gives top 156 and height 244.
    const int dictionaryTop = GrabBar->y() + GrabBar->Thickness();
    DictionaryPnl->setGeometry(0, dictionaryTop, width, std::max(0, height - dictionaryTop));
}

void TMainForm::InputPnlResize() {
    InputPanelGeometry g;
    g.panelWidth = InputPnl->width();
    g.panelHeight = InputPnl->height();
    // The width of 'm' in the window font is the measure the layout function spaces by.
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
    // Stored by the grid too, so later rebuilds keep this width.
    Grid->SetLastColumnWidth(g.lastColumnWidth);
}

void TMainForm::RefreshGrid(int index) { entries_->RefreshGrid(index); }

void TMainForm::ShowKeywordEntry() { entries_->ShowKeywordEntry(); }

void TMainForm::ClearKeywordBox() {
    // Blocked, so clearing does not run KeywordEditChange.
    const QSignalBlocker blocker(KeywordEdit);
    KeywordEdit->clear();
}

void TMainForm::KeywordEditChange() {
    // The textChanged connection is made in CreateControls, before entries_ exists, hence the
    // check.
    if (entries_) entries_->KeywordEditChange();
}

// ---- The dictionaries of the last run

void TMainForm::ReopenTabs() {
    try {
        // The tabs are cleared, then each path from the pages file that is still a file is opened;
        // an unreadable pages file leaves no tabs.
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
        // The first path of the history is opened as the current dictionary; without history the
        // first tab is made current.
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
        // With any tab open this is done. Otherwise OpenDictionary with an empty path is tried,
        // then an untitled file in the config dir, which is written from the closed dictionary
        // first when it does not exist.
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
        if (isVisible()) preferencesHost_->EditPreferences(0);
    });
    connect(Menu->Preferences2, &QAction::triggered, this, [this] {
        if (isVisible()) preferencesHost_->EditPreferences(2);
    });
    connect(PreferencesBitBtn, &QToolButton::clicked, this, [this] { preferencesHost_->EditPreferences(0); });
}

void TMainForm::WMRunFileShortcut(uint16_t shortcut, bool fromMenu) { fileShortcuts_->RunFileShortcut(shortcut, fromMenu); }

void TMainForm::ShortcutMenuItemClick(TShortCut shortcut) { fileShortcuts_->ShortcutMenuItemClick(shortcut); }

// ---- File commands

void TMainForm::ConnectFileCommands() {
    DictionaryController* files = controller_.get();
    connect(Menu->File1, &QMenu::aboutToShow, this, [this] { File1Click(); });
    // The controller lives as long as the window whose connections these are, so a plain pointer
    // is captured.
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
    // The command states are refreshed afterwards, so the menu check and the button agree.
    connect(Menu->EnableLinks1, &QAction::triggered, this, [this] {
        controller_->EnableDictLinks1Click(CommandSender::MenuItem);
        Dictionary1Click();
    });
    connect(DictLinksSpeedButton, &QToolButton::clicked, this, [this] {
        controller_->EnableDictLinks1Click(CommandSender::Button);
        Dictionary1Click();
    });
    // The popup's file items run the same commands as the File menu.
    connect(Menu->OpenFile2, &QAction::triggered, this, [files] { files->AddFile1Click(CommandSender::MenuItem); });
    connect(Menu->SaveFile2, &QAction::triggered, this, [files] { files->Save1Click(CommandSender::MenuItem); });
    connect(Menu->CloseFile2, &QAction::triggered, this, [files] { files->CloseFile1Click(); });
    connect(Menu->RefreshFile2, &QAction::triggered, this, [files] { files->Refresh1Click(); });
}

void TMainForm::File1Click() {
    // The item states are worked out each time the File menu opens.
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
    // Connects each listed menu item to run with MenuItem as the sender; the buttons are connected
    // below with Button.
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
        // The Dictionary menu and the grid's popup both refresh their item states as they open.
        connect(menu, &QMenu::aboutToShow, this, [this] { Dictionary1Click(); });
    }
    Grid->OnDoubleClick = [this] { TypeItBtnClick(); };
    Grid->OnPopup = [this](const QPoint& global) { Menu->DictionaryPopup->popup(global); };
    // Run once now, so the buttons start in the right state before any menu has opened.
    Dictionary1Click();
}

void TMainForm::SetEntryEditor(std::unique_ptr<EntryEditor> editor) {
    entryEditor_ = std::move(editor);
    // The commands get a plain pointer; the window owns the editor.
    entryCommands_->SetEditor(entryEditor_.get());
}

void TMainForm::CreateFindInEntries() {
    XFindDialog1 = new TXFindDialog(this);
    XFindDialog1->setObjectName(QStringLiteral("XFindDialog1"));
    XFindDialog1->MemoControl = Memo1;
    // The two commands as the view posts them.
    const auto run = [this](void (FindInEntries::*command)(CommandSender)) {
        // Goes through findInEntries_ when the view posts the command, because findInEntries_ is
        // only made after the view.
        return [this, command] { (findInEntries_.get()->*command)(CommandSender::Code); };
    };
    findView_ = std::make_unique<FindInEntriesWidgets>(
        FindInEntriesWidgets::Controls{this, XFindDialog1, Memo1, Grid, TypeItBtn, HideBtn},
        run(&FindInEntries::Find1Click), run(&FindInEntries::FindNext1Click));
    findInEntries_ = std::make_unique<FindInEntries>(*dictionaryHost_, *controller_, *entries_, *findView_, this);
    XFindDialog1->OnFind = [this] { findInEntries_->XFindDialog1Find(); };
    XFindDialog1->OnWordFound = [this] { findInEntries_->XFindDialog1WordFound(); };
    XFindDialog1->OnWordNotFound = [this] { findInEntries_->XFindDialog1WordNotFound(); };
}

// Every running copy names the format alike, so entries travel between them.
void TMainForm::RegisterEntryClipboardFormat() { FEntryClipboardFormat = QString::fromLatin1(kEntryClipboardFormat); }

void TMainForm::Dictionary1Click() {
    // One computed set of states drives the menus, the popup and the buttons alike.
    const EntryCommandStates states = entryCommands_->UpdateCommandStates();
    Menu->EnableLinks1->setChecked(states.enableLinksChecked);
    DictLinksSpeedButton->setChecked(states.enableLinksChecked);
    // The hint names the action a click on the button would take.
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

// ---- Commands

void TMainForm::Exit1Click() { close(); }

void TMainForm::TrayOpenOptClick() { activation_->TrayOpenOptClick(); }

void TMainForm::TrayCloseOptClick() {
    TrayOpenOptClick();
    close();
}

void TMainForm::Tray2StopRecordingClick() {
    // Does nothing while RecordDlg is not set.
    if (RecordDlg) RecordDlg->StopBtnClick();
}

void TMainForm::Tray2CancelRecordingClick() {
    if (RecordDlg) RecordDlg->CancelBtnClick();
}

void TMainForm::HideBtnClick() { activation_->HideBtnClick(); }

void TMainForm::HelpContext(int context) {
    // Before CreateHelpSystem has run, help requests do nothing.
    if (help_) help_->ShowContext(context);
}

std::string TMainForm::HelpContextToTopic(int context) {
    return help_ ? help_->HelpContextToTopic(context) : std::string();
}

void TMainForm::Contents1Click() { HelpContext(kContentsHelpContext); }
void TMainForm::WarrantyandLicenseAgreement1Click() { HelpContext(kWarrantyHelpContext); }

void TMainForm::Help1Click() {
    // The guide item is shown only while the guide file exists in the program's folder.
    Menu->HowtoGuide1->setVisible(isFile(JoinPath(services_.programDir, kGuideFileName)));
}

void TMainForm::HowtoGuide1Click() {
    const std::string guide = JoinPath(services_.programDir, kGuideFileName);
    if (!isFile(guide)) return;
    // The file is checked again, since it may have gone since the menu opened; a failed open names
    // it in the error box.
    if (!CurrentLauncher().openFile(guide)) ExecuteErrorMsg->ExecuteFmt({QString::fromStdString(guide)});
}

void TMainForm::RunFileConverter1Click() {
    const std::string converter = JoinPath(services_.programDir, kConverterFileName);
    // A converter that cannot be started is named in the error box.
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
        // Going through ShowException keeps an EAbort silent.
        ShowException(e);
    }
}

void TMainForm::Info1Click() {
    ShowDictionaryInfo(QString::fromStdString(controller_->CurrentFile()), Dictionary().Count(),
                       Dictionary().GetInfoLines(), this);
}

void TMainForm::About1Click() {
    // During a requested close, a false result from the About box closes the window.
    if (!ShowAboutBox(*aboutHost_, false, this) && FCloseRequested) close();
}

void TMainForm::Stats1Click() { ShowStatistics(*statistics_, this); }

// ---- Type It and the typing driver

TypingDriver& TMainForm::Typing() { return typing_->Driver(); }
uint8_t TMainForm::TypingPhase() const { return typing_->Driver().TypingPhase(); }
void TMainForm::TypeItBtnClick() { typing_->TypeItBtnClick(); }
void TMainForm::Timer1Timer() { Typing().Timer1Timer(); }

void TMainForm::WMStartTyping() {
    // Reached through the posted WM_STARTTYPING; events still pending are handled before typing
    // starts.
    QCoreApplication::processEvents();
    typing_->StartTyping();
}

bool TMainForm::ReviewWindowExists() const { return session_ && session_->ReviewWindowExists(); }
void TMainForm::StartInputSession() { session_->StartInputSession(); }

QWidget* TMainForm::InputFieldMemoWidget() {
    // The session's memo only in input field mode; otherwise null.
    return activation_->InputFieldMode() ? session_->InputFieldMemoWidget() : nullptr;
}

// ---- The parts' entries on the window

void TMainForm::ActivateInputForm(QWidget* form) { activation_->ActivateInputForm(form); }
void TMainForm::ActivateMainWindow() { activation_->ActivateMainWindow(); }
void TMainForm::ShowByScript() { activation_->ShowByScript(); }
void TMainForm::ApplicationDeactivate() { activation_->ApplicationDeactivate(); }
void TMainForm::InstallApplicationHandlers() { activation_->InstallApplicationHandlers(); }
// Installed after start-up and removed once a close is certain.
void TMainForm::InstallDeactivateHandler() { activation_->SetDeactivateHandler(true); }
void TMainForm::RemoveDeactivateHandler() { activation_->SetDeactivateHandler(false); }
void TMainForm::AttachTypingEngine() { engine_->AttachTypingEngine(); }
void TMainForm::AutoReplaceSetOptions(uint16_t replaceOptions) { engine_->AutoReplaceSetOptions(replaceOptions); }
void TMainForm::AutoReplaceSetDictionary(const std::string& path) { engine_->AutoReplaceSetDictionary(path); }

} // namespace tv
