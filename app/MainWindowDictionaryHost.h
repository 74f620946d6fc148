#pragma once
// The main window as the dictionary files, the entries grid and the entry commands see it: the
// program's state, the window hidden and shown around their dialogs, the hourglass, the captions
// and the history menu, progress and errors, the grid and the keyword box, and the engine and
// settings they keep up to date. Owned by TMainForm.
#include <vector>

#include "app/DictionaryHost.h"
#include "app/EntriesController.h"

class QAction;

namespace tv {

class TMainForm;

class MainWindowDictionaryHost : public DictionaryHost, public EntriesHost {
public:
    explicit MainWindowDictionaryHost(TMainForm& form);

    // DictionaryHost.
    bool Initialized() const override;
    bool ScriptRunning() const override;
    std::string ConfigDir() const override;
    std::string ProgramDir() const override;
    std::string CaptionBase() const override;
    bool MainWindowVisible() const override;
    bool ApplicationMinimized() const override;
    void HideMainWindow() override;
    void ShowMainWindowAgain() override;
    void PostShowHideMain(bool show) override;
    void ProcessEvents() override;
    void PushWaitCursor() override;
    void PopWaitCursor() override;
    void SetCaptions(const DictionaryCaptions& captions) override;
    void SetHistoryMenu(const std::vector<std::string>& captions) override;
    std::unique_ptr<ProgressWindow> CreateProgressWindow() override;
    void ShowException(const std::exception& error) override;
    void RefreshGrid(int index) override;
    int GridCurrentRow() const override;
    void ClearKeywordBox() override;
    void FocusKeywordBox() override;
    void KeywordEditChange() override;
    void AttachTypingEngine() override;
    void AutoReplaceSetOptions(uint16_t replaceOptions) override;
    void AutoReplaceSetDictionary(const std::string& path) override;
    void SaveSettings() override;
    void EditPreferences(int page) override;

    // EntriesHost.
    void BuildHotKeyTable() override;
    void UpdateCommandStates() override;
    void Remove1Click() override;

private:
    TMainForm& form_;
    std::vector<QAction*> historyItems_;
    int waitCursors_ = 0;
};

} // namespace tv
