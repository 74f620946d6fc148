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
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DictionaryController.h"
#include "app/EntriesController.h"
#include "app/InternalMessages.h"
#include "app/MainSettings.h"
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
class EntryClipboard;
class FindInEntries;
class FindInEntriesWidgets;
class PrintListing;
class TXFindDialog;
class EntryCommands;
class EntryEditor;
class KeywordBoxWidgetView;
class TextToTypeWidgetView;
class MainWindowAboutHost;
class MainWindowActivation;
class MainWindowDictionaryHost;
class MainWindowEngine;
class MainWindowEngineSide;
class MainWindowFileShortcuts;
class MainWindowHookSink;
class MainWindowPreferencesHost;
class MainWindowSession;
class MainWindowSettingsView;
class MainWindowShortcutKeys;
class MainWindowStatistics;
class MainWindowTyping;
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

class TMainForm : public QMainWindow {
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
    bool Initialized() const { return FInitialized; }
    bool SecondInstance() const { return FSecondInstance; }
    bool FirstShowDone() const { return FFirstShowDone; }
    bool SettingsRead() const { return FSettingsRead; }
    bool EndingSession() const { return FEndingSession; }
    // The create step runs; the window is being destroyed.
    bool Creating() const { return creating_; }
    bool Destroying() const { return FDestroying; }
    // The close was accepted: the program ends.
    bool Closing() const { return FClosing; }
    uint8_t TypingPhase() const;
    char HighestChar() const { return FHighestChar; }
    std::string ConfigDir() const { return FConfigDir; }
    std::string ProgramDir() const { return services_.programDir; }
    const std::string& ScriptFile() const { return FScriptFile; }
    std::optional<uint32_t> TargetProcessId() const { return FTargetProcessId; }
    std::optional<uint16_t> Port() const { return FPort; }
    std::string CaptionBase() const { return FCaptionBase.toStdString(); }
    static QString ProductCaption();
    WindowId WindowHandle() const { return windowId_; }
    MainSettings& Settings() { return *settings_; }
    DictionaryController& Dictionaries() { return *controller_; }
    TDictionaryList& Dictionary() { return controller_->Dictionary(); }
    HookLibrary& Hooks() { return *services_.hooks; }
    Desktop& DesktopService() { return *services_.desktop; }
    Clock& ClockService() { return *services_.clock; }
    TrayIcon* Tray() const { return services_.tray; }
    THelpSystem* HelpSystem() const { return help_.get(); }

    // The roles the window plays, each a part of its own.
    MainWindowActivation& Activation() { return *activation_; }
    MainWindowHookSink& KeySink() { return *hookSink_; }
    MainWindowShortcutKeys& ShortcutKeys() { return *shortcutKeys_; }
    MainWindowEngine& AutoReplace() { return *engine_; }
    MainWindowEngineSide& EngineSide() { return *engineSide_; }
    MainWindowTyping& Transfers() { return *typing_; }
    MainWindowStatistics& Statistics() { return *statistics_; }
    MainWindowFileShortcuts& FileShortcuts() { return *fileShortcuts_; }
    MainWindowPreferencesHost& PreferencesSide() { return *preferencesHost_; }
    MainWindowSettingsView& SettingsSide() { return *settingsView_; }

    // The Tcl busy count: raised and lowered by 0x4D1 and 0x4D2 (and by running scripts); 0
    // without an interpreter object.
    int TclBusyCount() const;
    bool ScriptRunning() const { return TclBusyCount() > 0; }
    // May a command-server request run now: nothing typed or asked, no request running, no
    // modal window, and no other window of the program active (a hidden program is idle).
    bool IsIdle() const;
    // The interpreter object (null before the create step made it, and in a second instance),
    // and the same for callers that hold cp1252 text.
    TTclInterface* Tcl() const { return FTcl.get(); }
    TclEvaluator& Scripts();
    // Input sessions: the review window, Type It into the session's memo, the sessions' host.
    MainWindowSession& Session() { return *session_; }
    // The input session's review window is open.
    bool ReviewWindowExists() const;
    // The session's input-field memo; the session's input box when started.
    virtual QWidget* InputFieldMemoWidget();
    virtual void StartInputSession();

    // The window's activation as sessions and scripts ask for it (MainWindowActivation).
    virtual void ActivateInputForm(QWidget* form);
    virtual void ActivateMainWindow();
    virtual void ShowByScript();
    virtual void ApplicationDeactivate();
    // The File menu's Tcl Script command: the script console.
    virtual void ShowScriptConsole();
    // The script console with the window out of the way, then the grid again: a script may have
    // changed the dictionary. A menu command while the window is hidden does nothing.
    void RunTclScript1Click(CommandSender sender = CommandSender::Code);
    // The Text to Type box's menus and its Show switch.
    TextToTypeBox& TextBox() { return *textToTypeBox_; }
    // Linking switched from code (a script): the controller's command.
    virtual void EnableDictLinks1Click();

    // The application's exception display (the program block routes every exception here), the
    // same for a caught exception (never the silent EAbort), and a short note with a caption.
    void AppException(const QString& message);
    void ShowException(const std::exception& error);
    void ShowBox(const QString& caption, const QString& text);

    // The exit part of the settings and the two line lists; errors of the ini part raise.
    void SaveSettings();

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
    void ShortcutMenuItemClick(TShortCut shortcut);
    // The start was refused (the About box): the window closes without starting.
    void SetCloseRequested() { FCloseRequested = true; }
    bool CloseRequested() const { return FCloseRequested; }
    // Help by context number (F1 is the form's context).
    void HelpContext(int context);
    std::string HelpContextToTopic(int context);

    // The grid, rebuilt; index selects an entry (negative: the one the keyword box matches).
    virtual void RefreshGrid(int index);
    // The keyword box's entry in the Text to Type box.
    virtual void ShowKeywordEntry();
    void KeywordEditChange();
    // Emptied without starting a search.
    void ClearKeywordBox();
    // The entries grid and keyword box, and the entry commands with their editor.
    EntriesController& Entries() { return *entries_; }
    EntryCommands& Commands() { return *entryCommands_; }
    FindInEntries& Find() { return *findInEntries_; }
    const QString& EntryClipboardFormat() const { return FEntryClipboardFormat; }
    void SetEntryEditor(std::unique_ptr<EntryEditor> editor);
    // The Dictionary menu's and the grid popup's states, applied (also after every selection change).
    void Dictionary1Click();

    // The engine as the window's parts reach it (MainWindowEngine).
    virtual void AttachTypingEngine();
    virtual void AutoReplaceSetOptions(uint16_t replaceOptions);
    virtual void AutoReplaceSetDictionary(const std::string& path);
    // The Tcl script after each transfer.
    virtual void RunOnTransferDoneScript();

    // Session end (the session manager's question, SIGTERM, SIGHUP): closes without the exit
    // confirmation; false when the close was refused. While the create step runs the request
    // waits for its end.
    bool QueryEndSession();

    // Type It and the typing driver (Timer1 and the transfer phases).
    TypingDriver& Typing();
    void TypeItBtnClick();
    void Timer1Timer();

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
    virtual void InstallDeactivateHandler();
    virtual void RemoveDeactivateHandler();
    virtual void StartCommandServer(uint16_t port);  // raises when it cannot listen
    virtual void CreateTclInterface();
    virtual void ShowStartupSplash();                  // the About box's start-up call
    virtual void WMStartTyping();
    virtual void WMRunFileShortcut(uint16_t shortcut, bool fromMenu);

    // The dictionaries of the last run: the tabs of PAGES.CFG, then HISTORY.CFG.
    virtual void ReopenTabs();
    virtual void ReadHistory();
    // At the end of the create step: the dictionary that was current at the last exit, or the
    // first tab, or what the Open dialog gives, or Untitled.tpf.
    virtual void MakeDictionaryCurrent();

private:
    friend class ScriptHost;
    friend class MainWindowSession;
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
    QWidget* keyFocusWidget() const;
    void LayoutMainPanel();
    void InputPnlResize();
    void DictionaryPnlResize();
    void ShowStartupError(const QString& message);
    void ConnectFileCommands();
    void ConnectEntryCommands();
    void ConnectPreferencesCommands();
    void File1Click();

    TMainFormServices services_;
    std::unique_ptr<LocalFileSystemView> localFileSystem_;
    // The roles first: the parts made after them hold references to them.
    std::unique_ptr<MainWindowActivation> activation_;
    std::unique_ptr<MainWindowSettingsView> settingsView_;
    std::unique_ptr<MainWindowDictionaryHost> dictionaryHost_;
    std::unique_ptr<MainWindowShortcutKeys> shortcutKeys_;
    std::unique_ptr<MainWindowEngineSide> engineSide_;
    std::unique_ptr<MainWindowHookSink> hookSink_;
    std::unique_ptr<MainWindowStatistics> statistics_;
    std::unique_ptr<MainWindowAboutHost> aboutHost_;
    std::unique_ptr<MainSettings> settings_;
    std::unique_ptr<THelpSystem> help_;
    std::unique_ptr<DictionaryController> controller_;
    std::unique_ptr<MainWindowEngine> engine_;
    std::unique_ptr<MainWindowTyping> typing_;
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
    std::unique_ptr<MainWindowPreferencesHost> preferencesHost_;
    std::unique_ptr<MainWindowFileShortcuts> fileShortcuts_;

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
    bool FClosing = false;
    bool creating_ = false;
    bool endSessionPending_ = false;
    bool scriptClose_ = false;           // the close being handled is a script's exit
    bool scriptCloseDeferred_ = false;   // and it was put off until a file is done
    char FHighestChar = 0;
    std::optional<uint32_t> FTargetProcessId;
    std::string FScriptFile;
    std::optional<uint16_t> FPort;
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
