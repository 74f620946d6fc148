#pragma once
// The program's one Tcl interpreter. Construction does the whole start-up: INIT.CFG in the
// program folder names the library and Tcl's script library; the library is loaded and its
// entry points resolved; the interpreter is created, the program's commands registered, and
// Tavelkrn.tcl and the /SCRIPT= file run. It never fails: without a library the object exists
// without an interpreter, every script fails and the error information says why.
//
// Scripts, results and error texts are UTF-8 (Tcl's own side); the commands convert dictionary
// texts with the cp1252 codec themselves.
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "scripting/ScriptInputBoxes.h"
#include "scripting/TclCommand.h"
#include "scripting/TclHost.h"
#include "scripting/TclLibrary.h"

namespace tv {

// The library's name in the program folder when INIT.CFG names none.
inline constexpr const char* kDefaultTclLibraryName = "libtcl8.6.so";
inline constexpr const char* kTclInitFileName = "INIT.CFG";
inline constexpr const char* kTclStartupFileName = "Tavelkrn.tcl";

struct TclInitConfig {
    std::string libPath;          // FLibPath
    std::string tclLibraryPath;   // FTclLibraryPath: LIBPATH with '/', empty when not set
};
// INIT.CFG of the program folder (with its trailing '/'); the defaults when it is missing.
TclInitConfig ReadTclInitConfig(const std::string& programDir);

struct TclStartup {
    std::string programDir;    // with a trailing '/'
    std::string programFile;   // for Tcl_FindExecutable
    std::string configDir;
    std::string scriptFile;    // /SCRIPT=; empty: none
};

class TTclInterface {
public:
    // Loads the library, makes the interpreter and registers the commands.
    TTclInterface(const TclStartup& startup, TclWindowHost& window, TclEntryHost& entries);
    ~TTclInterface();
    // Tavelkrn.tcl (the configuration folder's, else the program folder's), then the /SCRIPT=
    // file: run once the owner has given the interpreter everything its commands reach (the
    // input boxes among them), so that every command works in them. Nothing without an
    // interpreter.
    void RunStartupScripts(const TclStartup& startup);
    TTclInterface(const TTclInterface&) = delete;
    TTclInterface& operator=(const TTclInterface&) = delete;

    bool HasInterpreter() const { return FInterp != nullptr; }
    // True for every completion code but TCL_ERROR; false without an interpreter.
    bool Eval(const std::string& script);
    bool EvalFile(const std::string& path);
    // The interpreter's result with CR LF line breaks; empty without an interpreter.
    std::string GetResult() const;
    // Whether the text is a whole script: nothing left open that more text would close. True
    // when the library cannot tell (it has no Tcl_CommandComplete, or none is loaded).
    bool IsCommandComplete(const std::string& script) const;
    // errorInfo, which replaces the result; FLoadError without an interpreter.
    std::string GetErrorInfo();
    // After a failed Eval: the result, CR LF, "STACK TRACE:", CR LF and the error information.
    std::string FailureText();

    // Evaluations under way, and the main window's 0x4D1 and 0x4D2 (never below 0).
    int BusyCount() const { return FBusyCount; }
    void BusyInc() { ++FBusyCount; }
    void BusyDec() {
        if (FBusyCount > 0) --FBusyCount;
    }

    const std::string& LibPath() const { return FLibPath; }
    const std::string& TclLibraryPath() const { return FTclLibraryPath; }
    const std::string& LoadError() const { return FLoadError; }

    // The library's Tcl_Init on the interpreter: its completion code.
    int RunTclInit();
    // Registers a command; the program's own are registered by the constructor.
    void RegisterCommand(const std::string& name, TclCommandFn fn);

    TclWindowHost& Window() { return window_; }
    TclEntryHost& Entries() { return entries_; }
    // The boxes of tv_input; until the program hands its own every box is cancelled.
    ScriptInputBoxes& InputBoxes() { return inputBoxes_ ? *inputBoxes_ : noInputBoxes_; }
    void SetInputBoxes(ScriptInputBoxes* boxes) { inputBoxes_ = boxes; }

    // Tcl's own list parse; none, with Tcl's message in error, for a list that is not well formed.
    std::optional<std::vector<std::string>> SplitList(const std::string& list, std::string& error);
    // prefix followed by element as one list element, quoted as Tcl requires.
    std::string AppendElement(const std::string& prefix, const std::string& element);
    // A script at global level as it stands, outside the busy count: its completion code. The
    // interpreter's result holds its outcome (RawResult()).
    int GlobalEvalDirect(const std::string& script);
    std::string RawResult() const;

    // The transfer scripts of tv_set, kept for the run only.
    std::string FOnTransferScript;
    std::string FOnTransferDoneScript;

private:
    struct Command {
        TTclInterface* owner;
        TclCommandFn fn;
    };
    static int Thunk(void* clientData, Tcl_Interp* interp, int argc, const char* argv[]);
    class BusyGuard;

    bool LoadTclLibrary();
    void RunStartupFile(const std::string& path, const std::string& warning, const std::string& shownName);
    void SetResult(const std::string& text);

    TclWindowHost& window_;
    TclEntryHost& entries_;
    NoScriptInputBoxes noInputBoxes_;
    ScriptInputBoxes* inputBoxes_ = nullptr;
    TclLibrary library_;
    Tcl_Interp* FInterp = nullptr;
    std::string FLibPath;
    std::string FTclLibraryPath;
    std::string FLoadError;
    int FBusyCount = 0;
    std::list<Command> commands_;   // stable addresses: Tcl holds pointers to them
};

} // namespace tv
