#pragma once
// File shortcuts on the main window: the Shortcuts menu's items, a shortcut run from the menu or
// from a key typed anywhere, and where the window and the focus go afterwards. Owned by TMainForm.
#include <memory>
#include <optional>
#include <string>

#include "app/FileShortcuts.h"

namespace tv {

class TMainForm;
class TMessageDialog;

class MainWindowFileShortcuts : public FileShortcutHost {
public:
    MainWindowFileShortcuts(TMainForm& form, TMessageDialog& executeErrorMsg);
    ~MainWindowFileShortcuts() override;

    // The menu items after "&Edit...".
    void BuildShortcutsMenu();
    // A click on an item: run while the main window is the active form.
    void ShortcutMenuItemClick(TShortCut shortcut);
    // 0x4CA: runs the shortcut's command, then puts the window back.
    void RunFileShortcut(uint16_t shortcut, bool fromMenu);
    bool Running() const { return running_; }
    // A script showed or hid the window during the run.
    bool WindowChangedByScript() const { return windowChangedByScript_; }
    void SetWindowChangedByScript(bool changed) { windowChangedByScript_ = changed; }

    // FileShortcutHost.
    void OpenDictionary(const std::string& path) override;
    std::optional<std::string> EvalTclFile(const std::string& path) override;

private:
    void PutBack(bool started, bool fromMenu);

    TMainForm& form_;
    std::unique_ptr<FileShortcutRunner> runner_;
    bool running_ = false;
    bool windowChangedByScript_ = false;
};

} // namespace tv
