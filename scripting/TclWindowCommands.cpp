// run, Tcl_Init, tv_window, tv_file and exit: the commands of the main window and the dictionary
// file.
#include <unistd.h>

#include <cstdlib>
#include <exception>

#include "platform/Clock.h"
#include "platform/Launcher.h"
#include "scripting/TTclInterface.h"
#include "store/core/PathUtils.h"

namespace tv {

namespace {

bool isExecutableFile(const std::string& path) {
    return access(path.c_str(), X_OK) == 0 && !HasFileAttr(path, FileAttrDirectory);
}

// Walks PATH folder by folder and skips empty entries. For example, PATH "/usr/bin::/bin" tries
// /usr/bin/name and then /bin/name. It answers false when PATH is unset.
bool isOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest(path);
    while (true) {
        const size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        if (!folder.empty() && isExecutableFile(JoinPath(folder, name))) return true;
        // The last folder has no colon after it; substr(0, npos) has already taken it whole, so
        // the loop stops only after that folder was tried.
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

// A name as the user's scripts give it: a relative one is taken against the working folder.
std::string scriptPath(const std::string& name) {
    if (name.empty() || name.front() == '/') return name;
    return FullPath(name);
}

// Only std::exception and its subclasses are swallowed; any other thrown type still leaves the
// command.
template <typename Fn>
void ignoringErrors(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception&) {
    }
}

} // namespace

// With no file name the command succeeds and does nothing. A name without '/' must be found on
// PATH, while a name with '/' must itself be executable (relative to the working folder). Either
// kind is started with the remaining arguments, so "run tool a b" calls startProgram("tool", {a,
// b}). Any other name is handed to openFile, made absolute, provided HasFileAttr(file, 0) holds;
// the extra arguments are dropped then. Every way of not starting gives the same message.
Reply RunCmd(const TclArgs& args, TTclInterface&) {
    if (args.size() < 2) return Ok();
    const std::string& file = args[1];
    const bool bareName = file.find('/') == std::string::npos;
    Launcher& launcher = CurrentLauncher();
    bool started = false;
    if ((bareName && isOnPath(file)) || (!bareName && isExecutableFile(file))) {
        started = launcher.startProgram(file, TclArgs(args.begin() + 2, args.end()));
    } else if (!file.empty() && HasFileAttr(file, 0)) {
        started = launcher.openFile(scriptPath(file));
    }
    if (started) return Ok();
    return Fail("Unable to find the file \"" + file +
                "\" (or one of its components). Make sure the path and filename are correct and that all "
                "required libraries are available");
}

// Takes no arguments. The reply carries RunTclInit's code unchanged and has keepResult set.
Reply TclInitCmd(const TclArgs& args, TTclInterface& tcl) {
    if (args.size() > 1) return WrongArgs(args[0]);
    Reply reply;
    reply.code = tcl.RunTclInit();
    reply.keepResult = true;
    return reply;
}

namespace {

// With no value it reports "0" while the application is minimized and "1" otherwise. Any nonzero
// integer shows and zero hides, and the reply is normalised, so "show 5" returns "1". The script
// flag is set before showing or hiding, and only while a file shortcut runs. A hide is posted only
// when the window is not already minimized.
Reply windowShow(const TclArgs& args, TclWindowHost& window) {
    if (args.size() == 2) return Ok(window.ApplicationMinimized() ? "0" : "1");
    if (args.size() > 3) return WrongArgs("tv_window show ?1|0?");
    const std::optional<int32_t> value = ParseTclInt32(args[2]);
    if (!value) return Fail("bad value \"" + args[2] + "\": must be either \"1\" (show) or \"0\" (hide)");
    ignoringErrors([&] {
        if (window.FileShortcutRunning()) window.SetWindowChangedByScript(true);
    });
    if (*value != 0) {
        ignoringErrors([&] { window.ShowMainWindow(); });
        return Ok("1");
    }
    ignoringErrors([&] {
        if (!window.ApplicationMinimized()) window.PostHideMainWindow();
    });
    return Ok("0");
}

// Waits the given number of clock ticks, 1 by default, while still processing events. Each turn
// sleeps 1 ms, and the time passed is measured with elapsedTicks from the starting tick.
Reply windowPause(const TclArgs& args, TclWindowHost& window) {
    if (args.size() > 3) return WrongArgs("tv_window pause ?milliseconds?");
    int32_t milliseconds = 1;
    if (args.size() == 3) {
        const std::optional<int32_t> value = ParseTclInt32(args[2]);
        if (!value || *value <= 0) return Fail("bad value \"" + args[2] + "\": must be a number greater than 0");
        milliseconds = *value;
    }
    Clock& clock = window.ClockService();
    const uint32_t start = clock.tickCount();
    while (elapsedTicks(start, clock.tickCount()) < static_cast<uint32_t>(milliseconds)) {
        window.ProcessEvents();
        clock.sleepMs(1);
    }
    return Ok();
}

} // namespace

// Dispatches on the option; "handle" and "main_handle" give the same value. Apart from "exit", the
// options run through ignoringErrors: refresh, activate, about, and show's window calls.
Reply WindowCmd(const TclArgs& args, TTclInterface& tcl) {
    if (args.size() < 2) return WrongArgs(args[0] + " option arg ?arg ...?");
    TclWindowHost& window = tcl.Window();
    const std::string& option = args[1];
    if (option == "refresh") {
        ignoringErrors([&] { window.RefreshGrid(); });
        return Ok();
    }
    if (option == "handle" || option == "main_handle") return Ok(std::to_string(window.MainWindowHandle()));
    if (option == "active_handle") return Ok(std::to_string(window.ActiveWindowHandle()));
    if (option == "activate") {
        ignoringErrors([&] { window.ActivateApplication(); });
        return Ok();
    }
    if (option == "show") return windowShow(args, window);
    if (option == "exename" || option == "exedir" || option == "cfgdir") {
        // These three options only report a path and accept no further argument.
        if (args.size() > 2) return NoArguments("tv_window " + option);
        if (option == "exename") return Ok(window.ProgramFile());
        return Ok(option == "exedir" ? window.ProgramDir() : window.ConfigDir());
    }
    if (option == "pause") return windowPause(args, window);
    if (option == "about") {
        ignoringErrors([&] { window.About(); });
        return Ok();
    }
    if (option == "exit") {
        if (args.size() > 2) return NoArguments("tv_window exit");
        // ExitByScript is not wrapped, so an exception from it leaves the command.
        window.ExitByScript();
        return Ok();
    }
    return Fail("bad option \"" + option + "\": must be cfgdir, exename, exedir, exit, handle, pause, refresh or show ");
}

// Any arguments are ignored.
Reply ExitCmd(const TclArgs&, TTclInterface& tcl) {
    tcl.Window().ExitByScript();
    return Ok();
}

namespace {

// A save that did not happen while the dictionary stays modified is a failure, as is an error.
bool saveCurrent(TclWindowHost& window) {
    try {
        // A false result from SaveDictionary still counts as success when the dictionary is no
        // longer modified afterwards.
        return window.SaveDictionary() || !window.DictionaryModified();
    } catch (const std::exception&) {
        return false;
    }
}

// The current dictionary is saved first, and the switch is refused if that fails, so its changes
// are not dropped. If the path exists it is opened: a false return fails with an empty message,
// and an exception names the file as typed. A path that does not exist is created instead.
Reply fileOpen(const TclArgs& args, TclWindowHost& window) {
    if (args.size() != 3) return WrongArgs("tv_file open filename");
    if (!saveCurrent(window)) return Fail("cannot save current dictionary");
    const std::string path = scriptPath(args[2]);
    if (HasFileAttr(path, 0)) {
        try {
            if (!window.OpenDictionary(path)) return Fail("");
        } catch (const std::exception&) {
            return Fail("cannot open existing file: \"" + args[2] + "\"");
        }
        return Ok();
    }
    try {
        if (window.CreateDictionary(path)) return Ok();
    } catch (const std::exception&) {
    }
    return Fail("cannot create new file");
}

Reply savingFailed(TclWindowHost& window) {
    return Fail("error occurred while saving  \"" + window.CurrentFile() + "\"");
}

} // namespace

// With no option the command returns the current file name. "save" without a name saves in place
// through saveCurrent, and with a name it saves to that path made absolute. An exception from
// closing is reported as a saving error naming the current file.
Reply FileCmd(const TclArgs& args, TTclInterface& tcl) {
    TclWindowHost& window = tcl.Window();
    if (args.size() < 2) return Ok(window.CurrentFile());
    const std::string& option = args[1];
    if (option == "open") return fileOpen(args, window);
    if (option == "save") {
        if (args.size() > 3) return WrongArgs("tv_file save ?saveAsFilename?");
        if (args.size() == 2) return saveCurrent(window) ? Ok() : savingFailed(window);
        try {
            if (window.SaveDictionaryTo(scriptPath(args[2]))) return Ok();
        } catch (const std::exception&) {
        }
        return savingFailed(window);
    }
    if (option == "close") {
        if (args.size() > 2) return NoArguments("tv_file close");
        try {
            window.CloseDictionary();
        } catch (const std::exception&) {
            return savingFailed(window);
        }
        return Ok();
    }
    return Fail("bad option \"" + option + "\": must be open, close or save");
}

} // namespace tv
