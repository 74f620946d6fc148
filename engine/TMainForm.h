#pragma once
// The main window of tv10: one instance for the whole run (MainForm), mostly hidden, with its
// icon in the notification area. It owns the settings, the current dictionary and its tabs, the
// help system and the bridge to the keyboard-hook library, and it runs the fixed start-up order,
// the first show (or the hand-over to the instance that is already running) and the orderly
// shutdown.
//
// Construction builds the widgets only. Start() then creates the window's handle, takes or
// declines the hooks (CreateWnd) and runs the create step (FormCreate); ShowAtStart() does what
// the program block's first show does. Steps that later parts of the program fill in are
// protected virtual functions that do nothing yet, so they stand in the order already.
#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/CommandLine.h"
#include "engine/DictionaryController.h"
#include "engine/DictionaryHost.h"
#include "engine/InternalMessages.h"
#include "engine/MainSettings.h"
#include "engine/SettingsView.h"
#include "platform/HookLibrary.h"
#include "store/core/TDictionaryList.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace tv {

class Clock;
class Desktop;
class FileDialogs;
class FileSteps;
class PanelSplitter;
class TDictionaryTabBar;
class TEntryGrid;
class THelpSystem;
class TMessageDialog;
class TrayIcon;
struct TMainMenu;

// What the window runs on. The services must outlive the window.
struct TMainFormServices {
    HookLibrary* hooks = nullptr;
    Desktop* desktop = nullptr;
    Clock* clock = nullptr;
    TrayIcon* tray = nullptr;                  // null: no icon at all
    std::vector<std::string> arguments;        // the command line after the program name
    std::string programDir;                    // with a trailing '/'
    std::string defaultConfigDir;              // without /CFG=; with a trailing '/'
    const FileSystemView* fileSystem = nullptr;   // null: the local one
    FileDialogs* fileDialogs = nullptr;        // null: the installed ones, else the Qt ones
    FileSteps* fileSteps = nullptr;            // null: the real file system
};

class TMainForm : public QMainWindow, public HookSink, public SettingsView, public DictionaryHost {
    Q_OBJECT
public:
    static constexpr int kContentsHelpContext = 1;
    static constexpr int kFormHelpContext = 6;
    static constexpr int kWarrantyHelpContext = 23;
    static constexpr int kDesignWidth = 373;
    static constexpr int kDesignHeight = 473;
    static constexpr int kInputPanelHeight = 153;
    static constexpr int kMinimumWidth = 255;
    static constexpr int kMinimumHeight = 72;

    explicit TMainForm(TMainFormServices services, QWidget* parent = nullptr);
    ~TMainForm() override;   // FormDestroy

    // CreateWnd and FormCreate. 0 when the program goes on; otherwise the reason was shown and
    // the value is the exit status.
    int Start();
    // The first show of the program block: the first instance shows its window; a second one
    // runs its first show (the hand-over and its close) without appearing on the screen.
    void ShowAtStart();

    // Internal messages. Posting queues a copy of the data behind everything posted before;
    // sending runs the handler at once.
    void PostMessage(unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0, QByteArray data = {});
    intptr_t SendMessage(unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0, const QByteArray& data = {});

    // State.
    bool Initialized() const override { return FInitialized; }
    bool SecondInstance() const { return FSecondInstance; }
    bool FirstShowDone() const { return FFirstShowDone; }
    bool SettingsRead() const { return FSettingsRead; }
    bool EndingSession() const { return FEndingSession; }
    // The close was accepted: the program ends.
    bool Closing() const { return FClosing; }
    uint8_t TypingPhase() const { return FTypingPhase; }
    bool SuggestionsEnabled() const { return FSuggestionsEnabled; }
    char HighestChar() const { return FHighestChar; }
    std::string ConfigDir() const override { return FConfigDir; }
    std::string ProgramDir() const override { return services_.programDir; }
    const std::string& ScriptFile() const { return FScriptFile; }
    std::optional<uint32_t> TargetProcessId() const { return FTargetProcessId; }
    std::optional<uint16_t> Port() const { return FPort; }
    std::string CaptionBase() const override { return FCaptionBase.toStdString(); }
    MainSettings& Settings() { return *settings_; }
    DictionaryController& Dictionaries() { return *controller_; }
    TDictionaryList& Dictionary() { return controller_->Dictionary(); }
    HookLibrary& Hooks() { return *services_.hooks; }
    Desktop& DesktopService() { return *services_.desktop; }
    Clock& ClockService() { return *services_.clock; }
    TrayIcon* Tray() const { return services_.tray; }
    THelpSystem* HelpSystem() const { return help_.get(); }

    // The Tcl busy count: raised and lowered by 0x4D1 and 0x4D2 (and by running scripts).
    int TclBusyCount() const { return FTclBusyCount; }
    bool ScriptRunning() const override { return FTclBusyCount > 0; }

    // Hook state, through the library; a second instance leaves it alone.
    void SetHookState(uint8_t state);
    uint8_t HookState();

    // Z-order without activation: top or bottom; with topmost, the stay-on-top band or the bottom.
    void SetZOrder(QWidget* window, bool top, bool topmost = false);
    void ForceForeground();
    // Restore the application: the window out of its minimised state.
    void RestoreApplication();

    // The application's exception display (the program block routes every exception here).
    void AppException(const QString& message);

    // The exit part of the settings and the two line lists; errors of the ini part raise.
    void SaveSettings() override;
    // Writes the placement as the settings keep it (the loaded one while never shown).
    void savePlacement(IniFile& ini, std::string_view section) override;

    // Commands.
    void Exit1Click();
    void TrayOpenOptClick();
    void TrayCloseOptClick();
    void HideBtnClick();
    void AutoReplaceLblClick();
    void AutoReplaceChkClick();
    void Contents1Click();
    void WarrantyandLicenseAgreement1Click();
    void Help1Click();
    void HowtoGuide1Click();
    void RunFileConverter1Click();
    void ViewConfiguration1Click();
    void Info1Click();
    void About1Click();
    // Help by context number (F1 is the form's context).
    void HelpContext(int context);
    std::string HelpContextToTopic(int context);

    // The grid, rebuilt; index selects an entry (negative: the one the keyword box matches).
    void RefreshGrid(int index) override;

    // DictionaryHost.
    bool MainWindowVisible() const override { return isVisible(); }
    bool ApplicationMinimized() const override { return MinimisedApplication(); }
    void HideMainWindow() override { hide(); }
    void ShowMainWindowAgain() override;
    void PostShowHideMain(bool show) override { PostMessage(WM_SHOWHIDEMAIN, show ? 1 : 0); }
    void ProcessEvents() override;
    void PushWaitCursor() override;
    void PopWaitCursor() override;
    void SetCaptions(const DictionaryCaptions& captions) override;
    void SetHistoryMenu(const std::vector<std::string>& captions) override;
    std::unique_ptr<ProgressWindow> CreateProgressWindow() override;
    void ShowException(const std::exception& error) override;
    int GridCurrentRow() const override;
    void ClearKeywordBox() override;
    void FocusKeywordBox() override;
    void KeywordEditChange() override;
    // The engine's side; the key road fills them in.
    void AttachTypingEngine() override {}
    void AutoReplaceSetOptions(uint16_t replaceOptions) override {}
    void AutoReplaceSetDictionary(const std::string& path) override {}
    // The Preferences dialog is still to come.
    void EditPreferences(int page) override {}

    // Session end (the session manager's question, SIGTERM, SIGHUP): closes without the exit
    // confirmation; false when the close was refused. While the create step runs the request
    // waits for its end.
    bool QueryEndSession();

    // HookSink. Until the key road is built, keys are never claimed.
    int HookHotKey(uint16_t shortcut, int phase) override;
    void HookResetWord() override;
    void HookCharTyped(uint8_t character) override;
    void ShowMainWindow() override;   // 0x40E, queued

    // SettingsView.
    int clientWidth() const override;
    int clientHeight() const override;
    FontSpec formFont() const override;
    FontSpec gridOwnFont() const override { return gridOwnFont_; }
    int fontLineHeight(const FontSpec& font) const override;
    void loadPlacement(IniFile& ini, std::string_view section, int percent) override;
    void setKeyColumnWidth(int width) override;
    void setShortcutColumnWidth(int width) override;
    int keyColumnWidth() const override;
    int shortcutColumnWidth() const override;
    void setGrabBarTop(int top) override;
    int grabBarTop() const override { return grabBarTop_; }
    void setAutoReplaceChecked(bool checked) override;
    bool autoReplaceChecked() const override;
    void setTextToTypeBoxVisible(bool visible) override;
    void setBackgroundColor(int32_t colour) override;
    void setEditorFont(const FontSpec& font) override;
    void setGridFont(const FontSpec& font, int rowHeight) override;

    // The form's controls.
    QWidget* MainPnl;
    QFrame* InputPnl;
    QLabel* KeywordLbl;
    QLineEdit* KeywordEdit;
    QLabel* AutoReplaceLbl;
    QCheckBox* AutoReplaceChk;
    QLabel* AutoReplaceALbl;
    QLabel* TextToTypeLbl;
    QPlainTextEdit* Memo1;
    QPushButton* TypeItBtn;
    QPushButton* HideBtn;
    QLabel* TestLbl;
    PanelSplitter* GrabBar;
    QFrame* DictionaryPnl;
    QLabel* DictionaryLbl;
    QToolButton* OpenBitBtn;
    QToolButton* SaveBitBtn;
    QToolButton* AddBitBtn;
    QToolButton* ModifyBitBtn;
    QToolButton* RemoveBitBtn;
    QToolButton* DictLinksSpeedButton;
    QToolButton* PreferencesBitBtn;
    TEntryGrid* Grid;
    TDictionaryTabBar* TabSet1;
    std::unique_ptr<TMainMenu> Menu;
    TMessageDialog* AlreadyRunningMsg;
    TMessageDialog* ExitMsg;
    TMessageDialog* ExecuteErrorMsg;
    TMessageDialog* InfoBox;    // About, Dictionary Info and Configuration until their windows come

signals:
    // The close was accepted and the hooks are released: the program ends.
    void Closed();

protected:
    void customEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Steps of later parts of the program, in their places.
    virtual void RegisterEntryClipboardFormat() {}
    virtual void InstallApplicationHandlers() {}      // OnActivate, OnMessage, OnMinimize
    virtual void InstallDeactivateHandler() {}
    virtual void RemoveDeactivateHandler() {}
    virtual void StartCommandServer(uint16_t port) {}  // raises when it cannot listen
    virtual void WriteProgramDirValue() {}
    virtual void CreateTclInterface() {}
    virtual void ShowStartupSplash();
    virtual void ShowSessionWindowsAgain() {}          // review window and input box
    virtual void HideSessionWindows() {}
    virtual void ReshowSuggestionWindow() {}
    virtual void BuildHotKeyTable() {}
    virtual void TypeItBtnClick() {}
    virtual void WMStartTyping() {}
    virtual void WMRunFileShortcut(uint16_t shortcut, bool fromMenu) {}
    virtual void RestoreTargetFocus() {}
    virtual void ApplicationDeactivate() {}

    // The dictionaries of the last run: the tabs of PAGES.CFG, then HISTORY.CFG.
    virtual void ReopenTabs();
    virtual void ReadHistory();
    // At the end of the create step: the dictionary that was current at the last exit, or the
    // first tab, or what the Open dialog gives, or Untitled.tpf.
    virtual void MakeDictionaryCurrent();

private:
    void CreateControls();
    void CreateMenus();
    void CreateMessages();
    void CreateWnd();
    int FormCreate();
    void ParseCommandLine();
    void LoadSettings();
    void CreateHelpSystem();
    void FormShow();
    void WMFirstShow();
    void WMShowMainWindow();
    void WMShowHideMain(bool show);
    bool FormCloseQuery();
    void FormClose();
    void ReleaseHooks();
    intptr_t Dispatch(unsigned message, uintptr_t wParam, intptr_t lParam, const QByteArray& data);
    bool FormKeyDown(QKeyEvent* event);
    bool MinimisedApplication() const;
    void LayoutMainPanel();
    void InputPnlResize();
    void DictionaryPnlResize();
    void ShowStartupError(const QString& message);
    void ShowBox(const QString& caption, const QString& text);
    void ConnectFileCommands();
    void File1Click();
    void UpdateLinkCommands();
    void SelectNearestEntry();

    TMainFormServices services_;
    std::unique_ptr<LocalFileSystemView> localFileSystem_;
    std::unique_ptr<MainSettings> settings_;
    std::unique_ptr<THelpSystem> help_;
    std::unique_ptr<DictionaryController> controller_;
    std::vector<QAction*> historyItems_;
    int waitCursors_ = 0;
    FontSpec gridOwnFont_;

    WindowId windowId_ = 0;
    std::string FConfigDir;
    QString FCaptionBase;
    bool FInitialized = false;
    bool FSecondInstance = false;
    bool FFirstShowDone = false;
    bool FNoAutoMinimize = false;
    bool FCloseRequested = false;
    bool FEndingSession = false;
    bool FDestroying = false;
    bool FFilterInstalled = false;
    bool FSettingsRead = false;
    bool FSuggestionsEnabled = false;
    bool FClosing = false;
    bool creating_ = false;
    bool endSessionPending_ = false;
    char FHighestChar = 0;
    std::optional<uint32_t> FTargetProcessId;
    std::string FScriptFile;
    std::optional<uint16_t> FPort;
    uint8_t FTypingPhase = 0;
    int FTclBusyCount = 0;
    int grabBarTop_ = kInputPanelHeight;
    bool everShown_ = false;
    QRect loadedPlacement_;
    bool loadedMaximized_ = false;
};

// The one main window of the run; null before it is created and after it is gone.
extern TMainForm* MainForm;

} // namespace tv
