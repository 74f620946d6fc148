#pragma once
// The main window as the Tcl commands reach it: the window, its settings and dictionary file
// (TclWindowHost) and the entries of the current dictionary (TclEntryHost). Owned by TMainForm,
// which it reaches as a friend; the start-up warnings are message components of the window.
#include <string>

#include "scripting/TclHost.h"

namespace tv {

class TMainForm;
class TMessageDialog;

// A close queued by tv_window exit: it lowers the busy count once it has returned.
inline constexpr uintptr_t kScriptCloseMark = 1;

class ScriptHost : public TclWindowHost, public TclEntryHost {
public:
    explicit ScriptHost(TMainForm& form);

    TMessageDialog* LinkErrorMsg;
    TMessageDialog* TopInfoMsg;

    // TclWindowHost.
    void ShowLinkError(const std::string& text) override;
    void ShowTopInfo(const std::string& text) override;
    void RefreshGrid() override;
    WindowId MainWindowHandle() const override;
    WindowId ActiveWindowHandle() const override;
    void ActivateApplication() override;
    void ActivateMainWindow() override;
    bool ApplicationMinimized() const override;
    bool FileShortcutRunning() const override;
    void SetWindowChangedByScript(bool changed) override;
    void ShowMainWindow() override;
    void PostHideMainWindow() override;
    std::string ProgramFile() const override;
    std::string ProgramDir() const override;
    std::string ConfigDir() const override;
    Clock& ClockService() override;
    void ProcessEvents() override;
    void About() override;
    void ExitByScript() override;
    std::string CurrentFile() const override;
    bool DictionaryModified() const override;
    bool SaveDictionary() override;
    bool OpenDictionary(const std::string& path) override;
    bool CreateDictionary(const std::string& path) override;
    bool SaveDictionaryTo(const std::string& path) override;
    void CloseDictionary() override;
    uint16_t Options() const override;
    uint16_t ReplaceOptions() const override;
    void ClickAutoReplace(bool checked) override;
    int LinkedDictionaryCount() const override;
    void ClickDictLinks() override;
    void SetReplaceOptions(uint16_t replaceOptions) override;
    bool TargetProcessGiven() const override;
    uint32_t TargetProcessId() const override;
    void SetTargetProcessId(uint32_t id) override;
    WindowId TargetWindow() const override;
    std::string KeywordTyped() const override;
    std::string TextToType() const override;
    void SetTextToType(const std::string& text) override;
    std::string LastTypedText() const override;

    // TclEntryHost (ScriptEntryChecks.cpp).
    TDictionaryList& Dictionary() override;
    bool CanAddEntries() override;
    bool CanModifyEntry(int index) override;
    bool CanRemoveEntry(int index) override;
    bool KeywordInUse(int index, const std::string& keyword) override;
    bool ShortcutInUse(const std::string& keyword, TShortCut shortcut) override;
    std::string EntrySourceFile(int index) override;
    void SetModified() override;
    void ShortcutsChanged() override;

private:
    TMainForm& form_;
};

} // namespace tv
