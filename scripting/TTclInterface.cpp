/*
 * Builds and runs the program's single Tcl interpreter. The constructor reads INIT.CFG through
 * ReadTclInitConfig, loads the library, creates the interpreter and registers every entry of
 * ProgramCommands through RegisterCommand. RunStartupScripts must follow once the owner has set up
 * what the commands reach. Each registered command keeps a Command record in commands_, whose
 * address Tcl passes back to Thunk; Thunk runs the function and copies its reply into the
 * interpreter's result. Eval and EvalFile count themselves in FBusyCount through BusyGuard, while
 * GlobalEvalDirect and the start-up files do not, and with no interpreter the methods fall back to
 * FLoadError or empty results.
 */
#include "scripting/TTclInterface.h"

#include <exception>

#include "store/core/IniFile.h"
#include "store/core/PathUtils.h"
#include "store/core/TextUtils.h"

namespace tv {

namespace {

// The line break of every text handed to the window's message boxes.
constexpr const char* kCrLf = "\r\n";

bool fileExists(const std::string& path) { return HasFileAttr(path, 0); }

} // namespace

// Both values are read from the [TCL] section. DLLFILENAME falls back to the default library name
// in the program folder, and LIBPATH falls back to empty, which later means Tcl_Init is not run.
TclInitConfig ReadTclInitConfig(const std::string& programDir) {
    TclInitConfig config;
    // programDir is joined without a separator, so it must already end in '/'.
    const IniFile ini(programDir + kTclInitFileName);
    // The library's path is taken as the file system spells it.
    std::string libPath = ini.readString("TCL", "DLLFILENAME", programDir + kDefaultTclLibraryName);
    StripQuotes(libPath);
    libPath = std::string(TrimText(libPath));
    // A bare file name is taken relative to the program folder: "libtcl8.6.so" becomes programDir
    // + "libtcl8.6.so", while any value containing '/' is kept as written.
    if (libPath.find('/') == std::string::npos) libPath = programDir + libPath;
    config.libPath = libPath;

    // Trimmed before the quotes are stripped and trimmed again after, so a quoted value with
    // blanks around it or inside the quotes comes out bare. Backslashes become '/' as well.
    std::string tclLibrary(TrimText(ini.readString("TCL", "LIBPATH", "")));
    BackslashesToSlashes(tclLibrary);
    StripQuotes(tclLibrary);
    config.tclLibraryPath = std::string(TrimText(tclLibrary));
    return config;
}

// Counts an evaluation under way for as long as it runs, also when it ends by an exception.
class TTclInterface::BusyGuard {
public:
    // Raises the owner's count on entry; the destructor lowers it on every exit path, including an
    // exception thrown through the evaluation.
    explicit BusyGuard(int& count) : count_(count) { ++count_; }
    ~BusyGuard() {
        // Lowering stops at zero, the same floor that BusyDec keeps, so the count never goes
        // negative.
        if (count_ > 0) --count_;
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    // Refers to the owner's FBusyCount, so the guard must not outlive the interpreter object.
    int& count_;
};

// A failed load returns early and leaves FInterp null. Every public method that needs the
// interpreter checks for this and fails softly instead.
TTclInterface::TTclInterface(const TclStartup& startup, TclWindowHost& window, TclEntryHost& entries)
    : window_(window), entries_(entries) {
    const TclInitConfig config = ReadTclInitConfig(startup.programDir);
    FLibPath = config.libPath;
    FTclLibraryPath = config.tclLibraryPath;
    if (!LoadTclLibrary()) return;
    const TclFunctions& tcl = library_.Functions();
    // FindExecutable is optional in the resolved table; it is called before CreateInterp when
    // present.
    if (tcl.FindExecutable) tcl.FindExecutable(startup.programFile.c_str());
    FInterp = tcl.CreateInterp();
    // Script files are UTF-8 whatever the locale says.
    tcl.GlobalEval(FInterp, "encoding system utf-8");
    // Tcl_Init runs only when LIBPATH was given. A failure is reported as a warning and the
    // interpreter is still used.
    if (!FTclLibraryPath.empty()) {
        // A variable, never a script: INIT.CFG's text is not run.
        tcl.SetVar(FInterp, "tcl_library", FTclLibraryPath.c_str(), TCL_GLOBAL_ONLY);
        if (tcl.Init(FInterp) != TCL_OK) {
            window_.ShowTopInfo(std::string("WARNING: Tcl_Init() failed") + kCrLf + GetErrorInfo());
        }
    }
    // Each lambda captures its own copy of the function pointer together with this, so a command
    // always reaches the interpreter that registered it.
    for (const ProgramCommand& command : ProgramCommands()) {
        auto fn = command.fn;
        RegisterCommand(command.name, [this, fn](const TclArgs& args) { return fn(args, *this); });
    }
}

// The configuration folder's Tavelkrn.tcl wins. Otherwise the program folder's path is used even
// if that file is absent, in which case the evaluation error is what gets shown.
void TTclInterface::RunStartupScripts(const TclStartup& startup) {
    if (!FInterp) return;
    std::string startupFile = JoinPath(startup.configDir, kTclStartupFileName);
    if (!fileExists(startupFile)) startupFile = JoinPath(startup.programDir, kTclStartupFileName);
    RunStartupFile(startupFile, "WARNING: Error occurred while executing Tavelkorn Tcl startup file:", startupFile);
    if (!startup.scriptFile.empty()) {
        RunStartupFile(startup.scriptFile, "WARNING: Error occurred while executing", startup.scriptFile);
    }
}

TTclInterface::~TTclInterface() {
    // The library stays loaded: a threaded Tcl's notifier thread lives in it.
    if (FInterp) library_.Functions().DeleteInterp(FInterp);
}

bool TTclInterface::LoadTclLibrary() {
    if (library_.Load(FLibPath)) return true;
    window_.ShowLinkError("Error opening " + FLibPath + kCrLf + kCrLf + "Your Tcl scripts will not run correctly.");
    FLoadError = "*** ERROR: Could not load " + FLibPath;
    return false;
}

// Only TCL_ERROR counts as a failure; other completion codes such as TCL_RETURN pass silently.
void TTclInterface::RunStartupFile(const std::string& path, const std::string& warning, const std::string& shownName) {
    // Called directly, not through EvalFile: start-up scripts do not count as running.
    if (library_.Functions().EvalFile(FInterp, path.c_str()) != TCL_ERROR) return;
    window_.ShowTopInfo(warning + kCrLf + shownName + kCrLf + GetErrorInfo());
}

bool TTclInterface::Eval(const std::string& script) {
    if (!FInterp) return false;
    BusyGuard busy(FBusyCount);
    return library_.Functions().GlobalEval(FInterp, script.c_str()) != TCL_ERROR;
}

bool TTclInterface::EvalFile(const std::string& path) {
    if (!FInterp) return false;
    BusyGuard busy(FBusyCount);
    return library_.Functions().EvalFile(FInterp, path.c_str()) != TCL_ERROR;
}

std::string TTclInterface::RawResult() const {
    const char* result = library_.Functions().GetStringResult(FInterp);
    return result ? std::string(result) : std::string();
}

// With no Tcl_CommandComplete resolved, every text counts as complete.
bool TTclInterface::IsCommandComplete(const std::string& script) const {
    const auto complete = library_.Functions().CommandComplete;
    return !complete || complete(script.c_str()) != 0;
}

std::string TTclInterface::GetResult() const {
    if (!FInterp) return {};
    return LFToCRLF(RawResult());
}

// Reads errorInfo by evaluating "set errorInfo", which overwrites the interpreter's result and
// briefly raises the busy count.
std::string TTclInterface::GetErrorInfo() {
    if (!FInterp) return FLoadError;
    Eval("set errorInfo");
    return GetResult();
}

// The result is read first because GetErrorInfo replaces it.
std::string TTclInterface::FailureText() {
    const std::string result = GetResult();
    return result + kCrLf + "STACK TRACE:" + kCrLf + GetErrorInfo();
}

int TTclInterface::RunTclInit() { return library_.Functions().Init(FInterp); }

// emplace_back in a std::list keeps the record's address fixed, and that address is the clientData
// Tcl hands to Thunk. Without an interpreter nothing is recorded.
void TTclInterface::RegisterCommand(const std::string& name, TclCommandFn fn) {
    if (!FInterp) return;
    Command& command = commands_.emplace_back(Command{this, std::move(fn)});
    library_.Functions().CreateCommand(FInterp, name.c_str(), &TTclInterface::Thunk, &command, nullptr);
}

std::optional<std::vector<std::string>> TTclInterface::SplitList(const std::string& list, std::string& error) {
    if (!FInterp) {
        error = FLoadError;
        return std::nullopt;
    }
    const TclFunctions& tcl = library_.Functions();
    int count = 0;
    const char** elements = nullptr;
    if (tcl.SplitList(FInterp, list.c_str(), &count, &elements) != TCL_OK) {
        error = RawResult();
        return std::nullopt;
    }
    // The strings are copied out before the array is freed, because the element pointers point
    // into that same block.
    std::vector<std::string> split(elements, elements + count);
    tcl.Free(reinterpret_cast<char*>(elements));
    return split;
}

// Uses the interpreter's result as a scratch buffer: the prefix is set, Tcl appends the element
// with its list quoting, and the combined text is read back. For example, prefix "a" with element
// "b c" gives "a {b c}".
std::string TTclInterface::AppendElement(const std::string& prefix, const std::string& element) {
    if (!FInterp) return prefix;
    SetResult(prefix);
    library_.Functions().AppendElement(FInterp, element.c_str());
    // A copy: the next evaluation resets the result it lives in.
    return RawResult();
}

int TTclInterface::GlobalEvalDirect(const std::string& script) {
    if (!FInterp) return TCL_ERROR;
    return library_.Functions().GlobalEval(FInterp, script.c_str());
}

void TTclInterface::SetResult(const std::string& text) {
    // TCL_VOLATILE makes Tcl copy the text, so the caller's string may go away as soon as this
    // returns.
    library_.Functions().SetResult(FInterp, const_cast<char*>(text.c_str()), TCL_VOLATILE);
}

// argv[0] is the command's name, so it is args[0] for the command function.
int TTclInterface::Thunk(void* clientData, Tcl_Interp*, int argc, const char* argv[]) {
    auto* command = static_cast<Command*>(clientData);
    Reply reply;
    // Every exception is caught here so that none unwinds through Tcl's C frames; each one becomes
    // a TCL_ERROR reply with its message.
    try {
        const TclArgs args(argv, argv + argc);
        reply = command->fn(args);
    } catch (const std::exception& error) {
        reply = Fail(error.what());
    } catch (...) {
        reply = Fail("unknown error");
    }
    // Setting the result may itself throw, for example on allocation, and that also ends as
    // TCL_ERROR.
    try {
        // With keepResult set, the result stays as Tcl left it, for instance after a command
        // evaluated a script through GlobalEvalDirect.
        if (!reply.keepResult) command->owner->SetResult(reply.text);
    } catch (...) {
        return TCL_ERROR;
    }
    return reply.code;
}

} // namespace tv
