// tv_screen: other programs' windows, the focus and the keyboard.
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <exception>

#include "platform/Desktop.h"
#include "platform/HookLibrary.h"
#include "platform/InstalledService.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowSystem.h"
#include "scripting/TTclInterface.h"
#include "store/core/KeyNames.h"

namespace tv {

namespace {

// The flags word passed to SimKey: 0 presses a key, 2 releases it.
constexpr uint32_t kKeyDown = 0;
constexpr uint32_t kKeyUp = 2;

// A desktop that knows nothing, for a program that installed none.
class NoDesktop : public Desktop {
public:
    // Every query answers 0, empty or false, so tv_screen still replies when no Desktop service is
    // installed.
    WindowId foregroundWindow() override { return 0; }
    WindowId focusWindow() override { return 0; }
    WindowRect windowRect(WindowId) override { return {}; }
    bool windowExists(WindowId) override { return false; }
    uint32_t windowProcessId(WindowId) override { return 0; }
    bool activate(WindowId) override { return false; }
    bool setFocus(WindowId) override { return false; }
    bool isKeyDown(uint8_t) override { return false; }
    bool isKeyToggled(uint8_t) override { return false; }
    void beep(uint32_t) override {}
    ScreenSize screenSize() override { return {}; }
    SystemVersion systemVersion() override { return {}; }
};

Desktop& desktop() {
    // The installed service is asked on every call, so one installed later is picked up; the
    // fallback is built once, on first need.
    if (Desktop* installed = InstalledService<Desktop>::get()) return *installed;
    static NoDesktop none;
    return none;
}

bool sameTextIgnoringCase(const std::string& a, const std::string& b) {
    // Going through QString lets the case-insensitive comparison cover letters beyond ASCII.
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

std::string handleText(WindowId window) { return std::to_string(window); }

// Handles are integers; negative ones are taken as the same bits unsigned.
std::optional<WindowId> parseHandle(const std::string& text) {
    // Parsed as 64 bits, so a full-width handle written as a negative number keeps all its bits.
    const std::optional<int64_t> value = ParseTclInt64(text);
    if (!value) return std::nullopt;
    return static_cast<WindowId>(*value);
}

Reply badHandle(const std::string& text) { return Fail("bad handle value \"" + text + "\""); }

// A key name split into its key (0: none) and its modifiers; a modifier key named alone counts
// as that modifier.
struct NamedKey {
    uint8_t key = 0;
    uint16_t modifiers = 0;
};

// "Ctrl+A" gives key A with the Ctrl bit; "Shift" alone gives key 0 with the Shift bit, since its
// key is moved into the modifiers.
NamedKey namedKey(const std::string& name) {
    const TShortCut shortcut = KeyNameToShortcut(name);
    NamedKey named{ShortcutKey(shortcut), static_cast<uint16_t>(shortcut & scModifiers)};
    if (vk::isModifierKey(named.key)) {
        named.modifiers |= vk::modifierBitOf(named.key);
        named.key = 0;
    }
    return named;
}

bool modifiersDown(Desktop& screen, uint16_t modifiers) {
    // Every requested modifier must be down; with no modifiers requested the answer is true.
    for (const uint8_t key : vk::ModifierKeys) {
        if ((modifiers & vk::modifierBitOf(key)) && !screen.isKeyDown(key)) return false;
    }
    return true;
}

Reply isKeyDown(const TclArgs& args) {
    if (args.size() != 3) return WrongArgs("tv_screen iskeydown keyCode");
    const NamedKey named = namedKey(args[2]);
    if (named.key == 0 && named.modifiers == 0) return Fail("bad key code: " + args[2]);
    Desktop& screen = desktop();
    // Caps Lock or Num Lock named alone reports its toggle state, not whether it is held; with a
    // modifier added, it reports the held state like any other key.
    if (named.modifiers == 0 && (named.key == vk::Capital || named.key == vk::NumLock)) {
        return Ok(screen.isKeyToggled(named.key) ? "1" : "0");
    }
    // Key 0 means only modifiers were named, and then their state alone decides.
    const bool down = modifiersDown(screen, named.modifiers) && (named.key == 0 || screen.isKeyDown(named.key));
    return Ok(down ? "1" : "0");
}

void sendKey(HookLibrary* hooks, uint8_t key, uint32_t flags) {
    // Scan code 0: the keyboard layer finds the key itself.
    if (hooks) hooks->SimKey(key, 0, flags, 0);
}

Reply sendKeys(const TclArgs& args) {
    if (args.size() < 3) return WrongArgs("tv_screen key keyCode1 keyCode2 ...");
    HookLibrary* hooks = InstalledService<HookLibrary>::get();
    for (size_t i = 2; i < args.size(); ++i) {
        const NamedKey named = namedKey(args[i]);
        // Unlike iskeydown, a modifier named alone is refused here, since it has no key left; keys
        // from earlier arguments have already been sent by then.
        if (named.key == 0) return Fail("bad key code: " + args[i]);
        // Each argument is one chord: modifiers pressed in ModifierKeys order, the key pressed and
        // released, then the modifiers released in the same order.
        for (const uint8_t modifier : vk::ModifierKeys) {
            if (named.modifiers & vk::modifierBitOf(modifier)) sendKey(hooks, modifier, kKeyDown);
        }
        sendKey(hooks, named.key, kKeyDown);
        sendKey(hooks, named.key, kKeyUp);
        for (const uint8_t modifier : vk::ModifierKeys) {
            if (named.modifiers & vk::modifierBitOf(modifier)) sendKey(hooks, modifier, kKeyUp);
        }
    }
    return Ok();
}

Reply foreground(const TclArgs& args, TTclInterface& tcl, bool activateMain) {
    // args[1] is echoed so the usage names whichever of the two spellings was used.
    if (args.size() > 3) return WrongArgs("tv_screen " + args[1] + " ?handle?");
    Desktop& screen = desktop();
    if (args.size() == 3) {
        const std::optional<WindowId> window = parseHandle(args[2]);
        if (!window) return badHandle(args[2]);
        // Only foregroundwindow brings the program's main window forward first; _foregroundwindow
        // leaves it where it is.
        if (activateMain) tcl.Window().ActivateMainWindow();
        if (!screen.activate(*window)) return Fail("unable to set foreground window " + handleText(*window));
    }
    // The reply is the foreground window after any change.
    return Ok(handleText(screen.foregroundWindow()));
}

Reply findWindow(const TclArgs& args) {
    if (args.size() < 3 || args.size() > 4) return WrongArgs("tv_screen findwindow className ?windowName?");
    WindowSystem& windows = CurrentWindowSystem();
    for (const WindowId window : windows.topLevelWindows()) {
        const std::optional<std::string> className = windows.className(window);
        // Windows with no class name or an empty one are skipped; the first match in
        // topLevelWindows order wins, and "0" means none.
        if (!className || className->empty() || !sameTextIgnoringCase(*className, args[2])) continue;
        if (args.size() == 4 && !sameTextIgnoringCase(windows.windowText(window), args[3])) continue;
        return Ok(handleText(window));
    }
    return Ok("0");
}

Reply className(const TclArgs& args) {
    if (args.size() != 3) return WrongArgs("tv_screen classname handle");
    const std::optional<WindowId> window = parseHandle(args[2]);
    if (!window) return badHandle(args[2]);
    const std::optional<std::string> name = CurrentWindowSystem().className(*window);
    if (!name) return Fail("unable to get class name (bad handle?)");
    return Ok(*name);
}

Reply windowText(const TclArgs& args) {
    if (args.size() < 3 || args.size() > 4) return WrongArgs("tv_screen windowtext handle ?text?");
    const std::optional<WindowId> window = parseHandle(args[2]);
    if (!window) return badHandle(args[2]);
    WindowSystem& windows = CurrentWindowSystem();
    if (args.size() == 4 && !windows.setWindowText(*window, args[3])) {
        return Fail("unable to set window text (bad handle?)");
    }
    return Ok(windows.windowText(*window));
}

Reply enumWindows(const TclArgs& args, TTclInterface& tcl) {
    if (args.size() != 4) return WrongArgs("tv_screen enumwindows tclProc clientData");
    WindowId stop = 0;
    try {
        const std::vector<WindowId> windows = CurrentWindowSystem().topLevelWindows();
        for (const WindowId window : windows) {
            // The client data is added as a quoted list element, so spaces or braces in it reach
            // the procedure as a single argument.
            const std::string script = tcl.AppendElement(args[2] + " " + handleText(window), args[3]);
            // A script error ends the walk with reply "0", the same as running through every
            // window.
            if (tcl.GlobalEvalDirect(script) == kTclError) break;
            // A result of "0" from the procedure stops the walk, and that window becomes the
            // reply.
            if (tcl.RawResult() == "0") {
                stop = window;
                break;
            }
        }
    } catch (...) {
        // Any exception, from listing or from evaluation, gives "-1" rather than an error.
        return Ok("-1");
    }
    return Ok(handleText(stop));
}

Reply focus(const TclArgs& args) {
    if (args.size() > 3) return WrongArgs("tv_screen focus ?handle?");
    Desktop& screen = desktop();
    if (args.size() == 3) {
        const std::optional<WindowId> window = parseHandle(args[2]);
        if (!window) return badHandle(args[2]);
        // The result of setFocus is not checked; the reply is the focus window afterwards.
        screen.setFocus(*window);
    }
    return Ok(handleText(screen.focusWindow()));
}

// The kernel thread id, cut to 32 bits.
uint32_t ownThreadId() { return static_cast<uint32_t>(gettid()); }

Reply threadId(const TclArgs& args) {
    if (args.size() > 3) return WrongArgs("tv_screen getthreadid ?handle?");
    if (args.size() == 2) return Ok(std::to_string(ownThreadId()));
    const std::optional<WindowId> window = parseHandle(args[2]);
    if (!window) return badHandle(args[2]);
    // X has no window threads: the process that owns the window stands for it.
    return Ok(std::to_string(desktop().windowProcessId(*window)));
}

Reply attachThreadInput(const TclArgs& args) {
    if (args.size() != 4) return WrongArgs("tv_screen attachthreadinput threadid 1|0");
    const std::optional<int64_t> thread = ParseTclInt64(args[2]);
    if (!thread) return Fail("bad threadId value \"" + args[2] + "\"");
    if (!ParseTclInt32(args[3])) {
        return Fail("bad value \"" + args[3] + "\": must be either \"1\" (attach) or \"0\" (detach)");
    }
    // Only the low 32 bits of the given id are compared with this thread's id.
    if (static_cast<uint32_t>(*thread) == ownThreadId()) return Fail("threadId cannot be the same as current thread id");
    // X has no thread input queues to join.
    return Ok();
}

WindowId ownWindowHandle(const QWidget* widget) { return widget ? static_cast<WindowId>(widget->internalWinId()) : 0; }

Reply activeWindow(const TclArgs& args) {
    if (args.size() > 3) return WrongArgs("tv_screen activewindow ?handle?");
    if (args.size() == 3) {
        const std::optional<WindowId> window = parseHandle(args[2]);
        if (!window) return badHandle(args[2]);
        // Only the program's own windows can be made active.
        const bool widgets = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
        // topLevelWidgets is only asked when the application object is a QApplication; otherwise
        // the loop is empty, and a handle of 0 never matches.
        for (QWidget* widget : widgets ? QApplication::topLevelWidgets() : QWidgetList()) {
            if (*window != 0 && ownWindowHandle(widget) == *window) widget->activateWindow();
        }
    }
    // The reply is this program's own active window, 0 when it has none.
    return Ok(handleText(ownWindowHandle(QApplication::activeWindow())));
}

Reply setWindowTop(const TclArgs& args) {
    if (args.size() != 3) return WrongArgs("tv_screen setwindowtop ?handle?");
    const std::optional<WindowId> window = parseHandle(args[2]);
    if (!window) return badHandle(args[2]);
    // Whether the raise worked is not checked; the reply is always empty success.
    CurrentWindowSystem().raiseWindow(*window);
    return Ok();
}

} // namespace

Reply ScreenCmd(const TclArgs& args, TTclInterface& tcl) {
    // args[0] is used so the usage names the command as it was called.
    if (args.size() < 2) return WrongArgs(args[0] + " option arg ?arg ...?");
    const std::string& option = args[1];
    if (option == "foregroundwindow") return foreground(args, tcl, true);
    if (option == "findwindow") return findWindow(args);
    if (option == "classname") return className(args);
    if (option == "windowtext") return windowText(args);
    if (option == "iskeydown") return isKeyDown(args);
    if (option == "key") return sendKeys(args);
    if (option == "enumwindows") return enumWindows(args, tcl);
    if (option == "focus") return focus(args);
    if (option == "getthreadid") return threadId(args);
    if (option == "attachthreadinput") return attachThreadInput(args);
    if (option == "_foregroundwindow") return foreground(args, tcl, false);
    if (option == "activewindow") return activeWindow(args);
    if (option == "setwindowtop") return setWindowTop(args);
    return Fail("bad option \"" + option + "\": must be classname, findwindow, foregroundwindow, iskeydown, key or windowtext");
}

} // namespace tv
