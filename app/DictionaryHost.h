#pragma once
// The main window as the dictionary files see it: what they ask of the window, the grid and
// keyword box, the auto-replace engine and the settings. The main window implements it; tests use
// a fake.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "store/ui/ProgressWindow.h"

namespace tv {

// The three texts that name the current dictionary.
struct DictionaryCaptions {
    std::string windowCaption;    // caption base + " - " + name + suffix
    std::string applicationTitle; // caption base + " " + name (the task bar)
    std::string dictionaryHint;   // hint of DictionaryLbl: "Active File = " + path + suffix
    bool operator==(const DictionaryCaptions&) const = default;
};

class DictionaryHost {
public:
    virtual ~DictionaryHost() = default;

    // State of the program.
    virtual bool Initialized() const = 0;       // start-up has finished (FInitialized)
    virtual bool ScriptRunning() const = 0;     // a Tcl script is being evaluated
    virtual std::string ConfigDir() const = 0;  // FConfigDir
    virtual std::string ProgramDir() const = 0; // where history names without a folder live
    virtual std::string CaptionBase() const = 0;   // "Tavelkorn 10.14"

    // The main window.
    virtual bool MainWindowVisible() const = 0;
    virtual bool ApplicationMinimized() const = 0;
    virtual void HideMainWindow() = 0;          // while a file dialog is open
    virtual void ShowMainWindowAgain() = 0;     // restore the application, normal state, show
    // Queues 0x4CD: false hides the main window, true restores and shows it again.
    virtual void PostShowHideMain(bool show) = 0;
    virtual void ProcessEvents() = 0;           // runs pending events
    virtual void PushWaitCursor() = 0;          // the hourglass, until the matching pop
    virtual void PopWaitCursor() = 0;
    virtual void SetCaptions(const DictionaryCaptions& captions) = 0;
    // Rebuilds the history items after "File History:"; each caption is "&" + i + " " + path
    // (the view escapes any other "&").
    virtual void SetHistoryMenu(const std::vector<std::string>& captions) = 0;
    // A new progress window, not shown yet.
    virtual std::unique_ptr<ProgressWindow> CreateProgressWindow() = 0;
    // The application's exception box; never called for the silent EAbort.
    virtual void ShowException(const std::exception& error) = 0;

    // Grid and keyword box.
    virtual void RefreshGrid(int index) = 0;
    virtual int GridCurrentRow() const = 0;
    virtual void ClearKeywordBox() = 0;         // emptied without starting a search
    virtual void FocusKeywordBox() = 0;         // only when it is visible
    virtual void KeywordEditChange() = 0;       // the grid follows the keyword box

    // Engine, settings and Preferences.
    virtual void AttachTypingEngine() = 0;      // AutoReplaceInit once, not while destroying
    virtual void AutoReplaceSetOptions(uint16_t replaceOptions) = 0;
    virtual void AutoReplaceSetDictionary(const std::string& path) = 0;
    // HISTORY.CFG, PAGES.CFG and the exit part of the settings; EIniFileException on failure.
    virtual void SaveSettings() = 0;
    virtual void EditPreferences(int page) = 0;
};

// The hourglass for a scope, whichever way it ends.
class WaitCursor {
public:
    explicit WaitCursor(DictionaryHost& host) : host_(host) { host_.PushWaitCursor(); }
    ~WaitCursor() { host_.PopWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    DictionaryHost& host_;
};

} // namespace tv
