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

#include "app/CommandLine.h"
#include "app/DictionaryController.h"
#include "app/DictionaryHost.h"
#include "app/EntriesController.h"
#include "app/EditPreferences.h"
#include "app/FileShortcuts.h"
#include "engine/EngineWindowSide.h"
#include "engine/HintWindowHost.h"
#include "engine/HotKeyTable.h"
#include "app/InternalMessages.h"
#include "engine/KeyRouter.h"
#include "app/MainSettings.h"
#include "app/SettingsView.h"
#include "dialogs/AboutBoxHost.h"
#include "dialogs/StatisticsHost.h"
#include "engine/ShortcutTableQuery.h"
#include "engine/TypingHost.h"
#include "platform/HookLibrary.h"
#include "scripting/ActiveInputBox.h"
#include "store/core/TDictionaryList.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace tv {

class AutoReplaceEngine;
class Clock;
class Desktop;
class EngineRequests;
class EntryClipboard;
class FindInEntries;
class FindInEntriesWidgets;
class PrintListing;
class TXFindDialog;
class EntryCommands;
class EntryEditor;
class KeywordBoxWidgetView;
class TextToTypeWidgetView;
class MacroTagConverter;
class MainWindowSession;
class ScriptHost;
class ScriptInputBoxes;
class TclEvaluator;
class TTclInterface;
class TAssistantForm;
class TcpCommandServer;
class TextToTypeBox;
class TTv5HintBox;
class TypingDriver;
class FileDialogs;
class FileShortcutRunner;
class MainWindowPreferences;
class FileSteps;
class Registry;
class TDictionaryTabBar;
class TEntryGrid;
class TGrabBar;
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
    Registry* registry = nullptr;              // null: the per-user one
};

class TMainForm : public QMainWindow,
                  public HookSink,
                  public SettingsView,
                  public DictionaryHost,
                  public EngineWindowSide,
                  public HintWindowHost,
                  public ShortcutTableQuery,
                  public TypingHost,
                  public EntriesHost,
                  public PreferencesHost,
                  public FileShortcutHost,

                  public StatisticsHost,
                  public AboutBoxHost {
    Q_OBJECT
public:
    static constexpr int kContentsHelpContext = 1;
    static constexpr int kFormHelpContext = 6;
    static constexpr int kWarrantyHelpContext = 23;
    static constexpr int kDesignWidth = 373;
    static constexpr int kDesignHeight = 473;
    static constexpr int kInputPanelHeight = 153;
    static constexpr int kGrabBarThickness = 7;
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
    uint8_t TypingPhase() const;
    bool SuggestionsEnabled() const { return FSuggestionsEnabled; }
    char HighestChar() const override { return FHighestChar; }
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
    Desktop& DesktopService() override { return *services_.desktop; }
    Clock& ClockService() override { return *services_.clock; }
    Registry& RegistryService() override;
    TrayIcon* Tray() const { return services_.tray; }
    THelpSystem* HelpSystem() const { return help_.get(); }

    // The Tcl busy count: raised and lowered by 0x4D1 and 0x4D2 (and by running scripts); 0
    // without an interpreter object.
    int TclBusyCount() const;
    bool ScriptRunning() const override { return TclBusyCount() > 0; }
    // May a command-server request run now: nothing typed or asked, no request running, no
    // modal window, and no other window of the program active (a hidden program is idle).
    bool IsIdle() const;
    // The interpreter object (null before the create step made it, and in a second instance),
    // and the same for callers that hold cp1252 text.
    TTclInterface* Tcl() const { return FTcl.get(); }
    TclEvaluator& Scripts();
    // Input sessions: the review window, Type It into the session's memo, the sessions' host.
    MainWindowSession& Session() { return *session_; }
    // Restores the application; a given form is shown on top, else the main window comes to
    // the foreground.
    virtual void ActivateInputForm(QWidget* form);
    // Brings the program forward for a box or dialog of a session or a script: the main window
    // shown unless in input-field mode, and never while the script console runs a script.
    virtual void ActivateMainWindow();
    // The File menu's Tcl Script command: the script console.
    virtual void ShowScriptConsole();
    // The script console with the window out of the way, then the grid again: a script may have
    // changed the dictionary. A menu command while the window is hidden does nothing.
    void RunTclScript1Click(CommandSender sender = CommandSender::Code);
    // The Text to Type box's menus and its Show switch.
    TextToTypeBox& TextBox() { return *textToTypeBox_; }
    // The text of the last transfer (empty before the first one).
    std::string GetLastTypedText() const;
    bool FileShortcutRunning() const { return FFileShortcutRunning; }
    bool WindowChangedByScript() const { return FWindowChangedByScript; }
    void SetWindowChangedByScript(bool changed) { FWindowChangedByScript = changed; }
    // tv_window show: restored, normal, the keyword box focused, shown on top, hook state 3.
    virtual void ShowByScript();
    // Linking switched from code (a script): the controller's command.
    virtual void EnableDictLinks1Click();

    // Hook state, through the library; a second instance leaves it alone.
    void SetHookState(uint8_t state) override;
    uint8_t HookState() override;

    // Z-order without activation: top or bottom; with topmost, the stay-on-top band or the bottom.
    void SetZOrder(QWidget* window, bool top, bool topmost = false);
    void ForceForeground();
    // Restore the application: the main window shown again when it is hidden or minimised.
    void RestoreApplication() override;
    // Minimise the application (hide the main window): ApplicationMinimize follows at once.
    void MinimizeApplication() override;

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
    // The recording tray menu: the running recorder's Stop and Cancel; nothing without one.
    void Tray2StopRecordingClick();
    void Tray2CancelRecordingClick();
    virtual void HideBtnClick();
    void AutoReplaceLblClick();
    virtual void AutoReplaceChkClick();
    void Contents1Click();
    void WarrantyandLicenseAgreement1Click();
    void Help1Click();
    void HowtoGuide1Click();
    void RunFileConverter1Click();
    void ViewConfiguration1Click();
    void Info1Click();
    virtual void About1Click();
    void Stats1Click();

    // StatisticsHost: the hook counters and the clipboard count joined with the stored counts;
    // nonsense (negative, beyond 32 bits) resets them all.
    void GetKeyStatistics(int32_t& autoKeys, int32_t& userKeys) override;
    void ResetKeyStatistics() override;
    TDateTime StatDate() const override;
    // AboutBoxHost.
    void ShowReportWindow(const QString& caption, const QString& text, const QString& prompt) override;
    void RequestClose() override { FCloseRequested = true; }
    bool CloseRequested() const { return FCloseRequested; }
    // Help by context number (F1 is the form's context).
    void HelpContext(int context);
    std::string HelpContextToTopic(int context);

    // The grid, rebuilt; index selects an entry (negative: the one the keyword box matches).
    void RefreshGrid(int index) override;
    // The entries grid and keyword box, and the entry commands with their editor.
    EntriesController& Entries() { return *entries_; }
    EntryCommands& Commands() { return *entryCommands_; }
    FindInEntries& Find() { return *findInEntries_; }
    const QString& EntryClipboardFormat() const { return FEntryClipboardFormat; }
    void SetEntryEditor(std::unique_ptr<EntryEditor> editor);
    // The Dictionary menu's and the grid popup's states, applied (also after every selection change).
    void Dictionary1Click();
    // EntriesHost.
    void UpdateCommandStates() override { Dictionary1Click(); }
    void Remove1Click() override;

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
    // The auto-replace engine with its hint box and suggestion window.
    void AttachTypingEngine() override;
    void AutoReplaceSetOptions(uint16_t replaceOptions) override;
    void AutoReplaceSetDictionary(const std::string& path) override;
    // The Preferences dialog at page, the settings written on OK.
    void EditPreferences(int page) override;

    // PreferencesHost.
    bool mainWindowVisible() const override { return isVisible(); }
    void hideMainWindow() override { hide(); }
    void showMainWindowAgain() override { ShowMainWindowAgain(); }
    void rebuildHotKeyTable() override { BuildHotKeyTable(); }
    void resetSuggestionKeys() override;
    void autoReplaceSetOptions(uint16_t replaceOptions) override { AutoReplaceSetOptions(replaceOptions); }
    void saveSettings() override { SaveSettings(); }
    void reloadCurrent() override;

    // File shortcuts: the menu items after "&Edit...", a click on one, and running one.
    void BuildShortcutsMenu();
    void ShortcutMenuItemClick(TShortCut shortcut);
    // FileShortcutHost.
    void OpenDictionary(const std::string& path) override;
    std::optional<std::string> EvalTclFile(const std::string& path) override;

    // Session end (the session manager's question, SIGTERM, SIGHUP): closes without the exit
    // confirmation; false when the close was refused. While the create step runs the request
    // waits for its end.
    bool QueryEndSession();

    // HookSink: the key router, then the act phase's effects.
    int HookHotKey(uint16_t shortcut, int phase) override;
    int HookPlayback() override;
    int HookKey467(uint16_t shortcut) override;
    int HookKey468(uint16_t shortcut) override;
    void HookResetWord() override;
    void HookCharTyped(uint8_t character) override;
    void ShowMainWindow() override;   // 0x40E, queued

    // Application and form events: they keep the hook state in step with the program's windows.
    void ApplicationActivate();
    virtual void ApplicationDeactivate();
    void FormActivate();
    void ApplicationMinimize();

    // The typing driver (Timer1 and the transfer phases).
    TypingDriver& Typing() { return *typing_; }
    void TypeItBtnClick();
    void StartTyping();
    void Timer1Timer();
    // Forgets the prefix and the suffix the engine left, so that the next transfer types
    // nothing but the box's text: for an input session that was cancelled.
    void DiscardTransferFrame();
    void SetTypeItEnabled(bool enabled);
    void SetInputFieldMode(bool on);
    bool InputFieldMode() const override { return FInputFieldMode; }
    void SetSuggestionsEnabled(bool enabled);

    // Focus services around a transfer.
    void RestoreTargetFocus();
    void RestoreCallerFocus() override;
    void ReturnToTarget() override;
    void HideForTransfer();
    void MinimizeAndReturn();
    void SwitchToTarget(uint8_t state) override;
    bool IsKeyDown(uint8_t virtualKey);
    // flags 1 a key down, 2 a key up, both in that order.
    void SendKey(uint8_t virtualKey, int flags);
    WindowId KeyFocus() const { return FKeyFocus; }
    WindowId KeyWindow() const { return FKeyWindow; }
    WindowId TargetFocus() const override { return FTargetFocus; }
    WindowId TargetWindow() const { return FTargetWindow; }

    // The keyword box: the nearest entry selected when its keyword starts with the box's text,
    // its text in the Text to Type box.
    void IncrementalSearch(bool force);
    virtual void ShowKeywordEntry();

    // The auto-replace engine and its windows; null until the first dictionary attaches them.
    AutoReplaceEngine* Engine() const { return engine_.get(); }
    TAssistantForm* SuggestionWindow() const { return suggestions_.get(); }
    TTv5HintBox* HintBox() const { return hintBox_.get(); }
    EngineRequests& Requests() { return *engineRequests_; }
    const HotKeyTable& HotKeys() const { return hotKeyTable_; }
    // The keys the keyboard layer is told to hold back, as last set.
    const std::vector<uint16_t>& ClaimableKeys() const { return claimableKeys_; }

    // ShortcutTableQuery.
    bool IsFileShortcut(TShortCut shortcut) const override;
    int HotKeyTableRow(TShortCut shortcut) const override;

    // EngineWindowSide.
    void PostKeyToWindow(uint8_t virtualKey, WindowId window) override;
    WindowId CallingWindow() override;
    WindowId InputFieldMemo() override;
    void SendCharToMemo(WindowId memo, uint8_t character) override;
    CaretPos CaretScreenPos() override;
    bool RunAddEntry() override;
    void SetKeywordBox(const std::string& keyword, bool selectEntry) override;

    // HintWindowHost.
    void ShowAbout() override { About1Click(); }
    void PostHideClick() override;
    uint16_t ReplaceOptions() const override;
    uint32_t SuggestionWindowColor() const override;
    FontSpec SuggestionFont() const override;
    uint8_t SuggestionShortcutShiftState() const override;
    bool IsWordChar(char c) const override;

    // TypingHost.
    std::string TextToType() const override;
    void SetTextToType(const std::string& text) override;
    std::optional<std::string> RunTransferScript() override;
    bool FrameIsEmpty() const override;
    AssembledTransfer AssembleTransfer(const std::string& text) override;
    void ClearLeadChar() override;
    const tv::Settings& TypingSettings() const override;
    bool ApplicationActive() const override;
    void TransferDone() override;
    void Beep() override;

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
    int grabBarTop() const override;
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
    TGrabBar* GrabBar;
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
    TXFindDialog* XFindDialog1;
    TDictionaryTabBar* TabSet1;
    std::unique_ptr<TMainMenu> Menu;
    TMessageDialog* AlreadyRunningMsg;
    TMessageDialog* ExitMsg;
    TMessageDialog* ExecuteErrorMsg;
    TMessageDialog* InfoBox;    // short notes, with the caption of the moment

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
    virtual void RegisterEntryClipboardFormat();
    void CreateFindInEntries();
    virtual void InstallApplicationHandlers();        // OnActivate (and OnDeactivate once installed)
    virtual void InstallDeactivateHandler() { deactivateHandler_ = true; }
    virtual void RemoveDeactivateHandler() { deactivateHandler_ = false; }
    virtual void StartCommandServer(uint16_t port);  // raises when it cannot listen
    virtual void CreateTclInterface();
    virtual void ShowStartupSplash();                  // the About box's start-up call
    virtual void ShowSessionWindowsAgain();            // review window and input box
    virtual void HideSessionWindows();
    virtual void ReshowSuggestionWindow();
    void BuildHotKeyTable() override;
    virtual void WMStartTyping();
    virtual void WMRunFileShortcut(uint16_t shortcut, bool fromMenu);
    // The input session's review window is open.
    virtual bool ReviewWindowExists() const;
    // The input session: Type It on a text with input tags, and Type It while one is open.
    virtual void StartInputSession();
    virtual void TypeIntoInputField(bool tagged);
    virtual QWidget* InputFieldMemoWidget();
    virtual bool ActiveInputBox() const { return ActiveInputBoxSet(); }   // a Tcl input box or dialog is open
    // The Tcl scripts around a transfer: the error text of a failed onTransfer script.
    virtual std::optional<std::string> RunOnTransferScript();
    virtual void RunOnTransferDoneScript();

    // The dictionaries of the last run: the tabs of PAGES.CFG, then HISTORY.CFG.
    virtual void ReopenTabs();
    virtual void ReadHistory();
    // At the end of the create step: the dictionary that was current at the last exit, or the
    // first tab, or what the Open dialog gives, or Untitled.tpf.
    virtual void MakeDictionaryCurrent();

private:
    friend class ScriptHost;
    friend class MainWindowSession;
    // Minimising: the main window hidden, the session's windows left as they are.
    void HideOnly();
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
    void ConnectEntryCommands();
    void File1Click();
    bool EnsureTypingObjects();
    void ApplyEngineSettings();
    void UpdateClaimableKeys();
    void ActPhase(const KeyRoute& route, uint16_t shortcut);
    void BringUpForKey();
    void BringUpMainWindow();
    bool MainWindowIsActiveForm() const;
    void WMSetHookStateDelayed(uint8_t state, uint32_t delayMs);
    void ConnectPreferencesCommands();
    void PutBackAfterFileShortcut(bool started, bool fromMenu);

    TMainFormServices services_;
    std::unique_ptr<LocalFileSystemView> localFileSystem_;
    std::unique_ptr<Registry> ownRegistry_;
    std::unique_ptr<MainSettings> settings_;
    std::unique_ptr<THelpSystem> help_;
    std::unique_ptr<DictionaryController> controller_;
    std::unique_ptr<MacroTagConverter> converter_;
    std::unique_ptr<EngineRequests> engineRequests_;
    std::unique_ptr<TypingDriver> typing_;
    std::unique_ptr<KeywordBoxWidgetView> keywordBoxView_;
    std::unique_ptr<TextToTypeWidgetView> textToTypeView_;
    std::unique_ptr<EntriesController> entries_;
    std::unique_ptr<EntryEditor> entryEditor_;
    std::unique_ptr<EntryCommands> entryCommands_;
    std::unique_ptr<EntryClipboard> entryClipboard_;
    std::unique_ptr<FindInEntriesWidgets> findView_;
    std::unique_ptr<FindInEntries> findInEntries_;
    std::unique_ptr<PrintListing> printListing_;
    std::unique_ptr<MainWindowPreferences> preferences_;
    std::unique_ptr<FileShortcutRunner> fileShortcuts_;
    // Destroyed in this order: the engine, then its windows (which write their places).
    std::unique_ptr<TAssistantForm> suggestions_;
    std::unique_ptr<TTv5HintBox> hintBox_;
    std::unique_ptr<AutoReplaceEngine> engine_;
    std::unique_ptr<KeyRouteEngine> routeEngine_;
    bool engineInitialized_ = false;
    HotKeyTable hotKeyTable_;
    std::vector<uint16_t> claimableKeys_;
    QPointer<QWidget> lastActiveForm_;
    bool deactivateHandler_ = false;
    bool applicationHandlers_ = false;
    bool minimizeHandler_ = false;
    bool handlingMinimize_ = false;
    std::vector<QAction*> historyItems_;
    int waitCursors_ = 0;
    FontSpec gridOwnFont_;

    WindowId windowId_ = 0;
    std::string FConfigDir;
    QString FCaptionBase;
    QString FEntryClipboardFormat;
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
    WindowId FKeyFocus = 0;
    WindowId FKeyWindow = 0;
    WindowId FTargetFocus = 0;
    WindowId FTargetWindow = 0;
    bool FInputFieldMode = false;
    uint8_t FSavedHookState = 0;
    bool FFileShortcutRunning = false;
    bool FWindowChangedByScript = false;   // a script showed or hid the window during a file shortcut
    bool everShown_ = false;
    QRect loadedPlacement_;
    bool loadedMaximized_ = false;
    std::unique_ptr<TcpCommandServer> commandServer_;
    std::unique_ptr<TextToTypeBox> textToTypeBox_;
    // Last, so that the interpreter goes first and nothing it calls is gone before it.
    std::unique_ptr<ScriptHost> scriptHost_;
    // Declared before the interpreter, which holds a pointer to them.
    std::unique_ptr<ScriptInputBoxes> scriptBoxes_;
    std::unique_ptr<TTclInterface> FTcl;
    std::unique_ptr<TclEvaluator> tclEvaluator_;
    std::unique_ptr<MainWindowSession> session_;
};

// The one main window of the run; null before it is created and after it is gone.
extern TMainForm* MainForm;

} // namespace tv
