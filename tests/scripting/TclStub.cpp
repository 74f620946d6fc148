// A stand-in Tcl library for the loader's tests: the seventeen entry points (without Tcl_Merge
// when built with TV_STUB_NO_MERGE; with a Tcl_GetVersion giving TV_STUB_VERSION when that is
// defined), recording every call. A script "code N" completes with N; a
// script naming a registered command runs it with the blank-separated words as its arguments.
#include <tcl.h>
// The library exports these names as functions; the header makes them macros.
#undef Tcl_SetVar
#undef Tcl_GetVar

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A command's callback and client data, called by Tcl_GlobalEval when a script's first word names
// it.
struct StubCommand {
    Tcl_CmdProc* proc;
    ClientData data;
};

// Shared by every entry point: the call log, the text Tcl_GetStringResult returns, the registered
// commands, and the code Tcl_Init returns.
struct StubState {
    std::string log;
    std::string result;
    std::map<std::string, StubCommand> commands;
    int initCode = TCL_OK;
};

// A function-local static is constructed on first use, so the state exists before any entry point
// runs.
StubState& state() {
    static StubState s;
    return s;
}

// Only its address is used, as the interpreter handle every call receives.
int stubInterp;

// Each log entry is one line ending in a newline.
void note(const std::string& line) { state().log += line + "\n"; }

} // namespace

extern "C" {

// The pointer stays usable only until the next note or reset changes the log string.
__attribute__((visibility("default"))) const char* tvstub_log() { return state().log.c_str(); }
// Clears log, result and commands, and sets the code Tcl_Init will return, so a test can make
// initialisation fail.
__attribute__((visibility("default"))) void tvstub_reset(int initCode) {
    state() = StubState{};
    state().initCode = initCode;
}

__attribute__((visibility("default"))) Tcl_Interp* Tcl_CreateInterp() {
    note("CreateInterp");
    return reinterpret_cast<Tcl_Interp*>(&stubInterp);
}
__attribute__((visibility("default"))) void Tcl_DeleteInterp(Tcl_Interp*) { note("DeleteInterp"); }

// Words are split on whitespace with no Tcl quoting, so "a {b c}" gives three words. Checks run in
// order: exactly "code N" returns N via stoi, "set errorInfo" gives a fixed text, a registered
// first word calls its command, and anything else clears the result and returns TCL_OK.
__attribute__((visibility("default"))) int Tcl_GlobalEval(Tcl_Interp* interp, const char* script) {
    const std::string text(script);
    note("GlobalEval " + text);
    std::istringstream words(text);
    std::vector<std::string> argv;
    for (std::string word; words >> word;) argv.push_back(word);
    if (argv.size() == 2 && argv[0] == "code") {
        state().result = "code result";
        return std::stoi(argv[1]);
    }
    if (text == "set errorInfo") {
        state().result = "stub errorInfo";
        return TCL_OK;
    }
    if (!argv.empty()) {
        const auto found = state().commands.find(argv[0]);
        if (found != state().commands.end()) {
            std::vector<const char*> args;
            for (const std::string& a : argv) args.push_back(a.c_str());
            // argv ends in a null pointer as Tcl expects, while the count passed excludes it.
            args.push_back(nullptr);
            // The pointers refer to the words in argv, so they live only for this call.
            return found->second.proc(found->second.data, interp, static_cast<int>(argv.size()), args.data());
        }
    }
    state().result.clear();
    return TCL_OK;
}

__attribute__((visibility("default"))) const char* Tcl_GetStringResult(Tcl_Interp*) { return state().result.c_str(); }

__attribute__((visibility("default"))) int Tcl_Init(Tcl_Interp*) {
    note("Init");
    // A failure also sets a result text, so the caller has a message to report.
    if (state().initCode != TCL_OK) state().result = "init failed";
    return state().initCode;
}

__attribute__((visibility("default"))) Tcl_Command Tcl_CreateCommand(Tcl_Interp*, const char* name, Tcl_CmdProc* proc,
                                                                    ClientData data, Tcl_CmdDeleteProc*) {
    note(std::string("CreateCommand ") + name);
    // Registering a name again replaces the earlier command.
    state().commands[name] = StubCommand{proc, data};
    return nullptr;
}

__attribute__((visibility("default"))) void Tcl_SetResult(Tcl_Interp*, char* text, Tcl_FreeProc*) {
    // The text is copied, a null text gives an empty result, and the free procedure is ignored.
    state().result = text ? text : "";
}

__attribute__((visibility("default"))) void Tcl_AppendElement(Tcl_Interp*, const char*) {}

// A missing file fails with a "couldn't read" message; a file whose first five bytes are "error"
// fails with "script failed"; any other file succeeds without being run.
__attribute__((visibility("default"))) int Tcl_EvalFile(Tcl_Interp*, const char* path) {
    note(std::string("EvalFile ") + path);
    if (FILE* file = std::fopen(path, "r")) {
        // Six zeroed bytes keep a terminator after the five read, so std::string stops there.
        char first[6] = {};
        const size_t read = std::fread(first, 1, 5, file);
        std::fclose(file);
        if (read == 5 && std::string(first) == "error") {
            state().result = "script failed";
            return TCL_ERROR;
        }
        return TCL_OK;
    }
    state().result = std::string("couldn't read file \"") + path + "\"";
    return TCL_ERROR;
}

__attribute__((visibility("default"))) const char* Tcl_SetVar(Tcl_Interp*, const char* name, const char* value, int flags) {
    // Logs name, value and flags, and returns the value as the stored one.
    note(std::string("SetVar ") + name + "=" + value + " " + std::to_string(flags));
    return value;
}

__attribute__((visibility("default"))) const char* Tcl_GetVar(Tcl_Interp*, const char*, int) { return nullptr; }
__attribute__((visibility("default"))) int Tcl_SplitList(Tcl_Interp*, const char*, int*, const char***) { return TCL_OK; }
#ifndef TV_STUB_NO_MERGE
__attribute__((visibility("default"))) char* Tcl_Merge(int, const char* const*) { return nullptr; }
#endif
__attribute__((visibility("default"))) void Tcl_Free(char*) {}
__attribute__((visibility("default"))) Tcl_Channel Tcl_OpenCommandChannel(Tcl_Interp*, int, const char**, int) { return nullptr; }
__attribute__((visibility("default"))) void Tcl_RegisterChannel(Tcl_Interp*, Tcl_Channel) {}
__attribute__((visibility("default"))) int Tcl_UnregisterChannel(Tcl_Interp*, Tcl_Channel) { return TCL_OK; }

#ifdef TV_STUB_VERSION
// Reports only the major version from TV_STUB_VERSION, with minor and patch 0.
__attribute__((visibility("default"))) void Tcl_GetVersion(int* major, int* minor, int* patch, int* type) {
    *major = TV_STUB_VERSION;
    *minor = 0;
    *patch = 0;
    *type = 2;
}
#endif

} // extern "C"
