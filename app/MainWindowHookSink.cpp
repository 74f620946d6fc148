/*
 * Receives the keyboard layer's callbacks for the main window. HookHotKey gathers the window's
 * state (its handle, the target process, input-field mode, hook state and the typing focus) into a
 * KeyRouteState and lets routeHookKey decide. It writes the decided focus and hook state back,
 * then has ActPhase carry out the action. The auto-replace callbacks reach the engine only while
 * one exists. Showing the window and running a file shortcut are posted, so they run after the
 * hook call has returned.
 */
#include "app/MainWindowHookSink.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/MainWindowActivation.h"
#include "app/MainWindowEngine.h"
#include "app/MainWindowShortcutKeys.h"
#include "app/MainWindowTyping.h"
#include "app/TMainForm.h"
#include "engine/AutoReplaceEngine.h"
#include "engine/KeyRouter.h"
#include "engine/OptionBits.h"
#include "store/ui/MemoText.h"

namespace tv {

MainWindowHookSink::MainWindowHookSink(TMainForm& form) : form_(form) {}

int MainWindowHookSink::HookHotKey(uint16_t shortcut, int phase) {
    MainWindowActivation& activation = form_.Activation();
    KeyRouteState state;
    state.mainWindow = form_.WindowHandle();
    state.targetProcess = form_.TargetProcessId();
    state.inputFieldMode = activation.InputFieldMode();
    state.secondInstance = form_.SecondInstance();
    state.hookState = activation.HookState();
    MainWindowTyping& typing = form_.Transfers();
    // keyFocus is filled only while a key focus is recorded; otherwise the routing sees it unset.
    if (typing.KeyFocus()) state.keyFocus = FocusPair{typing.KeyFocus(), typing.KeyWindow()};
    const WindowId caller = form_.Hooks().GetCallingHwnd();
    const KeyRoute route = routeHookKey(shortcut, phase, state, caller, form_.AutoReplace().RouteEngine(),
                                        form_.ShortcutKeys(), form_.DesktopService());
    // The route's focus and hook state are stored before the act phase, so ActPhase and the typing
    // it starts work from the updated values.
    if (route.keyFocus) typing.SetKeyFocus(route.keyFocus->focus, route.keyFocus->window);
    if (route.targetFocus) typing.SetTargetFocus(route.targetFocus->focus, route.targetFocus->window);
    if (route.watchAgain) activation.SetHookState(FSM_WATCHING);
    if (route.act) {
        // Any exception from the act phase is swallowed, so the routing result still reaches the
        // keyboard layer.
        try {
            ActPhase(route, shortcut);
        } catch (...) {
            // The key routing shows nothing.
        }
    }
    // A claimed key's act phase follows its decide answer; any other call of the layer, after
    // the act phase has done its work, ends the wait (also one whose act phase never came
    // because the answer was too late).
    form_.AutoReplace().HoldPostedRequests(phase == HOOK_PHASE_DECIDE && route.result == 1);
    return route.result;
}

void MainWindowHookSink::ActPhase(const KeyRoute& route, uint16_t shortcut) {
    MainWindowTyping& typing = form_.Transfers();
    // An engine answer of 2 marks a replacement: route.replacement is typed instead of an entry.
    const bool replacement = route.engineAnswer == 2;
    if (form_.Settings().values().option(opt::BeepOnHotKey)) typing.Beep();
    typing.SetTypeItEnabled(true);
    // Only the hot key and file shortcuts bring the window up; replacements and entry shortcuts
    // type without showing it.
    if (!replacement && route.kind != KeyKind::EntryShortcut) BringUpForKey();
    if (replacement) {
        MemoText(form_.Memo1).setText(route.replacement);
        form_.TypeItBtnClick();
    } else if (route.kind == KeyKind::FileShortcut) {
        // Posted with the shortcut as the message argument, so the file shortcut runs from the
        // queue after this hook call returns.
        form_.PostMessage(WM_RUNFILESHORTCUT, shortcut, 0);
    } else if (route.kind == KeyKind::EntryShortcut) {
        const std::string keyword = form_.ShortcutKeys().HotKeys().Keyword(route.hotKeyRow);
        // A hot-key row without a keyword types nothing.
        if (keyword.empty()) return;
        // The keyword goes into the box and keyword entry is shown, so TypeItBtnClick types that
        // entry.
        MemoText(form_.KeywordEdit).setText(keyword);
        form_.ShowKeywordEntry();
        form_.TypeItBtnClick();
    }
}

void MainWindowHookSink::BringUpForKey() {
    MainWindowActivation& activation = form_.Activation();
    activation.BringUpMainWindow();
    form_.KeywordEdit->setFocus();
    form_.KeywordEdit->selectAll();
    form_.Entries().IncrementalSearch(false);
    // The window is raised topmost, and the hook state is set to FSM_OWNWINDOW, which the next
    // HookHotKey passes to the routing.
    activation.SetZOrder(&form_, true);
    activation.SetHookState(FSM_OWNWINDOW);
    form_.AutoReplace().HideSuggestionsTemporarily();
}

int MainWindowHookSink::HookPlayback() {
    // Installs the playback function with argument 1 and always answers 0.
    form_.Hooks().InstallPlayBackFunc(1);
    return 0;
}

int MainWindowHookSink::HookKey467(uint16_t) {
    if (AutoReplaceEngine* engine = form_.AutoReplace().Engine()) engine->AutoReplaceKeyQuery();
    return 0;
}

int MainWindowHookSink::HookKey468(uint16_t) {
    if (AutoReplaceEngine* engine = form_.AutoReplace().Engine()) engine->AutoReplaceKeyNotify();
    return 0;
}

void MainWindowHookSink::HookResetWord() {
    if (AutoReplaceEngine* engine = form_.AutoReplace().Engine()) engine->AutoReplaceReset();
}

void MainWindowHookSink::HookCharTyped(uint8_t character) {
    if (AutoReplaceEngine* engine = form_.AutoReplace().Engine()) engine->AutoReplaceCharTyped(character);
}

void MainWindowHookSink::ShowMainWindow() { form_.PostMessage(WM_SHOWMAINWINDOW); }

} // namespace tv
