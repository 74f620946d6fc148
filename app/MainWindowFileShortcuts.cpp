/*
 * Runs file shortcuts for the main window through a FileShortcutRunner, which calls back here to
 * open dictionaries and evaluate Tcl files, and builds their entries in the Tools menu. After each
 * run, PutBack decides where the window and the focus go. It weighs whether the run started,
 * whether the application was minimised, whether a review window exists, and whether the shortcut
 * came from the menu or its script changed the window.
 */
#include "app/MainWindowFileShortcuts.h"

#include "app/MainWindowActivation.h"
#include "app/MainWindowEngine.h"
#include "app/MainWindowTyping.h"
#include "app/TMainForm.h"
#include "app/TMainMenu.h"
#include "engine/OptionBits.h"
#include "scripting/TTclInterface.h"

namespace tv {

MainWindowFileShortcuts::MainWindowFileShortcuts(TMainForm& form, TMessageDialog& executeErrorMsg)
    : form_(form), runner_(std::make_unique<FileShortcutRunner>(*this, executeErrorMsg, &form)) {}

MainWindowFileShortcuts::~MainWindowFileShortcuts() = default;

void MainWindowFileShortcuts::BuildShortcutsMenu() {
    tv::BuildShortcutsMenu(*form_.Menu->Tools1, form_.Settings().values().fileShortcuts,
                           [this](TShortCut shortcut) { ShortcutMenuItemClick(shortcut); });
}

void MainWindowFileShortcuts::ShortcutMenuItemClick(TShortCut shortcut) {
    // A menu click runs the shortcut only while the main window is the active form, and then by a
    // posted message rather than at once.
    if (form_.Activation().MainWindowIsActiveForm()) form_.PostMessage(WM_RUNFILESHORTCUT, shortcut, 1);
}

void MainWindowFileShortcuts::OpenDictionary(const std::string& path) { form_.Dictionaries().OpenDictionary(path); }

// The error text is UTF-8, as Tcl gives it.
std::optional<std::string> MainWindowFileShortcuts::EvalTclFile(const std::string& path) {
    TTclInterface* tcl = form_.Tcl();
    // A missing interpreter counts as a failure with this text; success is nullopt, any other
    // failure gives Tcl's error info.
    if (!tcl) return std::string("Tcl is not available");
    if (tcl->EvalFile(path)) return std::nullopt;
    return tcl->GetErrorInfo();
}

void MainWindowFileShortcuts::RunFileShortcut(uint16_t shortcut, bool fromMenu) {
    running_ = true;
    // Reset for each run, so only a change made by this run's script keeps the window up
    // afterwards.
    windowChangedByScript_ = false;
    bool started = false;
    try {
        started = runner_->RunFileShortcut(form_.Settings().values().fileShortcuts, shortcut).started;
    } catch (const std::exception& e) {
        // On an exception the running flag is cleared and the window put back as for a run that
        // did not start, before the error is shown.
        running_ = false;
        PutBack(false, fromMenu);
        form_.ShowException(e);
        return;
    }
    running_ = false;
    PutBack(started, fromMenu);
}

// Typed in another program, a started shortcut hands the focus on and gets out of the way;
// chosen from the menu (or shown by its script) the window stays.
void MainWindowFileShortcuts::PutBack(bool started, bool fromMenu) {
    MainWindowActivation& activation = form_.Activation();
    MainWindowTyping& typing = form_.Transfers();
    const bool reshowSuggestions = form_.Settings().values().replaceOption(ropt::AutoHideSuggestionWindow);
    if (activation.ApplicationMinimized()) {
        // When minimised, the target is forgotten only for a started run, and then the focus goes
        // back to the target either way.
        if (started) typing.ForgetTarget();
        typing.ReturnToTarget();
        if (reshowSuggestions) form_.AutoReplace().ReshowSuggestionWindow();
        return;
    }
    if (!started) return;
    if (form_.ReviewWindowExists()) {
        activation.SetInputFieldMode(true);
        return;
    }
    typing.ForgetTarget();
    if (fromMenu || windowChangedByScript_) {
        activation.RestoreApplication();
        form_.showNormal();
        return;
    }
    typing.SetTypeItEnabled(false);
    activation.MinimizeApplication();
    if (reshowSuggestions) form_.AutoReplace().ReshowSuggestionWindow();
}

} // namespace tv
