// The interpreter's start-up over stand-in libraries that record each call: INIT.CFG, the
// library's entry points, the commands, the start-up scripts and their warnings.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "scripting/TTclInterface.h"
#include "tests/scripting/RecordingTclHosts.h"

namespace tv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The stand-in's own log of calls, reset before each start.
class StubLog {
public:
    // Loads the library with RTLD_LOCAL and looks up its two exported log functions. If dlopen
    // fails, both pointers stay null and loaded() is false. SetUp asserts loaded() before reset()
    // or lines() can call through a null pointer.
    explicit StubLog(const char* path) {
        handle_ = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (handle_) {
            log_ = reinterpret_cast<const char* (*)()>(dlsym(handle_, "tvstub_log"));
            reset_ = reinterpret_cast<void (*)(int)>(dlsym(handle_, "tvstub_reset"));
        }
    }
    // The code is handed to the library's reset. The start-up failure test passes 1 so that its
    // Init fails.
    void reset(int initCode = 0) { reset_(initCode); }
    // Splits the recorded log into lines at each '\n'. An empty log gives no lines, and a final
    // newline adds no empty last line: "a\n" gives just "a".
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::string text = log_();
        for (size_t start = 0; start < text.size();) {
            const size_t end = text.find('\n', start);
            out.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }
    // Matches whole lines only. So has("Init") finds a bare "Init" call but not "CreateCommand
    // Tcl_Init" or a SetVar line.
    bool has(const std::string& line) const {
        for (const std::string& l : lines())
            if (l == line) return true;
        return false;
    }
    bool loaded() const { return log_ && reset_; }

private:
    void* handle_ = nullptr;
    const char* (*log_)() = nullptr;
    void (*reset_)(int) = nullptr;
};

// Each test gets fresh program and config folders. programDir is declared after programFolder, so
// it is built from an existing folder, and it ends in '/' so names can be appended directly, as in
// programDir + "tv10".
class TclLoaderTest : public ::testing::Test {
protected:
    TempDir programFolder;
    TempDir configFolder;
    std::string programDir = programFolder.path() + "/";
    RecordingWindowHost window;
    RecordingEntryHost entries;
    StubLog stub{TV_TCL_STUB};

    // Clearing the log here means each test's expectations see only the calls its own start()
    // makes.
    void SetUp() override {
        ASSERT_TRUE(stub.loaded());
        stub.reset();
    }

    // Points the start-up at the temporary folders and then runs the start-up scripts.
    // Construction alone loads the library and creates the commands, so the log checks rely on
    // both steps. An empty scriptFile passes no script of the test's own.
    std::unique_ptr<TTclInterface> start(const std::string& scriptFile = {}) {
        TclStartup startup;
        startup.programDir = programDir;
        startup.programFile = programDir + "tv10";
        startup.configDir = configFolder.path() + "/";
        startup.scriptFile = scriptFile;
        auto tcl = std::make_unique<TTclInterface>(startup, window, entries);
        tcl->RunStartupScripts(startup);
        return tcl;
    }
    // create_symlink throws if the name already exists. That is why the INIT.CFG test removes both
    // link names before each case.
    void linkStubAs(const std::string& name, const char* stubPath = TV_TCL_STUB) {
        std::filesystem::create_symlink(stubPath, programFolder.file(name));
    }
};

struct InitCfgCase {
    const char* name;
    // Example: with iniText "[TCL]\r\nDLLFILENAME=@\r\n", expand() writes the real library path
    // into the file before it is saved.
    const char* iniText;        // null: no INIT.CFG; "@" stands for the stand-in's path
    const char* linkedAs;       // the stand-in's name in the program folder, if any
    const char* libPath;        // "~" stands for the program folder
    const char* tclLibrary;     // the SetVar expected, or null
};

// Replaces every '~' with programDir, then every '@' with the library path. Example: "~mytcl.so"
// with programDir "/tmp/p/" becomes "/tmp/p/mytcl.so".
std::string expand(std::string text, const std::string& programDir) {
    for (size_t at; (at = text.find('~')) != std::string::npos;) text.replace(at, 1, programDir);
    for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, TV_TCL_STUB);
    return text;
}

// Without INIT.CFG, libtcl8.6.so is looked up in the program folder. Quotes and blanks around
// DLLFILENAME are stripped. LIBPATH is trimmed, loses its quotes and has its backslashes turned
// into slashes. Only a LIBPATH sets tcl_library and calls Init.
TEST_F(TclLoaderTest, InitCfgNamesTheLibraryAndTclsScriptLibrary) {
    const InitCfgCase cases[] = {
        {"absent", nullptr, "libtcl8.6.so", "~libtcl8.6.so", nullptr},
        {"quoted path", "[TCL]\r\nDLLFILENAME=\" @ \"\r\n", nullptr, "@", nullptr},
        {"bare name from the program folder", "[TCL]\r\nDLLFILENAME=mytcl.so\r\n", "mytcl.so", "~mytcl.so", nullptr},
        {"libpath with backslashes and quotes", "[TCL]\r\nDLLFILENAME=@\r\nLIBPATH= \"\\usr\\lib\\tcl8.6\" \r\n",
         nullptr, "@", "/usr/lib/tcl8.6"},
    };
    for (const InitCfgCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case's files. filesystem::remove just returns false when a file is
        // absent, so the first case needs no special handling.
        std::filesystem::remove(programFolder.file("INIT.CFG"));
        for (const char* n : {"libtcl8.6.so", "mytcl.so"}) std::filesystem::remove(programFolder.file(n));
        if (c.iniText) writeFile(programFolder.file("INIT.CFG"), expand(c.iniText, programDir));
        if (c.linkedAs) linkStubAs(c.linkedAs);
        stub.reset();
        const auto tcl = start();
        EXPECT_EQ(tcl->LibPath(), expand(c.libPath, programDir));
        EXPECT_TRUE(tcl->HasInterpreter());
        EXPECT_THAT(window.linkErrors, IsEmpty());
        if (c.tclLibrary) {
            EXPECT_EQ(tcl->TclLibraryPath(), c.tclLibrary);
            EXPECT_TRUE(stub.has("SetVar tcl_library=" + std::string(c.tclLibrary) + " 1"));
            EXPECT_TRUE(stub.has("Init"));
        } else {
            EXPECT_EQ(tcl->TclLibraryPath(), "");
            EXPECT_FALSE(stub.has("Init")) << "no LIBPATH, no Tcl_Init at start-up";
        }
    }
}

// Expects the exact order: create the interpreter, switch the system encoding to UTF-8, register
// the commands, then evaluate one Tavelkrn.tcl. When both folders have that file, only the config
// folder's copy is evaluated.
TEST_F(TclLoaderTest, StartUpCreatesSetsUtf8RegistersInOrderAndRunsTheStartupScript) {
    writeInitCfg(programFolder, TV_TCL_STUB);
    writeFile(configFolder.file("Tavelkrn.tcl"), "# own\n");
    writeFile(programFolder.file("Tavelkrn.tcl"), "# program folder's\n");
    const auto tcl = start();
    EXPECT_THAT(stub.lines(),
                ElementsAre("CreateInterp", "GlobalEval encoding system utf-8", "CreateCommand run",
                            "CreateCommand Tcl_Init", "CreateCommand tv_list", "CreateCommand tv_window",
                            "CreateCommand tv_file", "CreateCommand tv_set", "CreateCommand exit", "CreateCommand tv_input", "CreateCommand tv_screen", "CreateCommand tv_debug",
                            "EvalFile " + configFolder.file("Tavelkrn.tcl")));
    EXPECT_THAT(window.topInfos, IsEmpty());
    EXPECT_EQ(tcl->BusyCount(), 0);
}

// The library's code command returns the given Tcl code. Only 1 (TCL_ERROR) makes Eval fail; 0, 2,
// 3 and 4 (ok, return, break, continue) all count as success.
TEST_F(TclLoaderTest, EvalSucceedsForEveryCodeButError) {
    writeInitCfg(programFolder, TV_TCL_STUB);
    const auto tcl = start();
    for (int code : {0, 2, 3, 4}) EXPECT_TRUE(tcl->Eval("code " + std::to_string(code))) << code;
    EXPECT_FALSE(tcl->Eval("code 1"));
    EXPECT_EQ(tcl->BusyCount(), 0);
}

// The library exports no Tcl_CommandComplete. An unbalanced "proc p {} {" is therefore still
// reported complete rather than waiting for more input.
TEST_F(TclLoaderTest, ALibraryWithoutTclCommandCompleteTakesEveryTextAsWhole) {
    writeInitCfg(programFolder, TV_TCL_STUB);
    const auto tcl = start();
    ASSERT_TRUE(tcl->HasInterpreter());
    EXPECT_TRUE(tcl->IsCommandComplete("proc p {} {"));
    EXPECT_EQ(tcl->BusyCount(), 0);
}

// Each case fails at load time: a missing file, a library lacking Tcl_Merge, or one exporting Tcl
// 9 entry points. Each must give exactly one link warning, no interpreter, failing Eval and
// EvalFile, and the "Could not load" text as both error info and load error.
TEST_F(TclLoaderTest, AMissingLibraryOrNameLeavesNoInterpreterAndOneWarning) {
    struct Case {
        const char* name;
        std::string library;
    } cases[] = {
        {"missing file", programDir + "nosuch.so"},
        {"no Tcl_Merge", TV_TCL_STUB_NO_MERGE},
        {"Tcl 9, whose entry points differ", TV_TCL_STUB_TCL9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window host outlives the loop, so its warnings are cleared to count only this case's
        // warning.
        window.linkErrors.clear();
        writeInitCfg(programFolder, c.library);
        stub.reset();
        const auto tcl = start();
        EXPECT_THAT(window.linkErrors,
                    ElementsAre("Error opening " + c.library + "\r\n\r\nYour Tcl scripts will not run correctly."));
        EXPECT_FALSE(tcl->HasInterpreter());
        EXPECT_FALSE(tcl->Eval("code 0"));
        EXPECT_FALSE(tcl->EvalFile(programFolder.file("INIT.CFG")));
        EXPECT_EQ(tcl->GetResult(), "");
        EXPECT_EQ(tcl->GetErrorInfo(), "*** ERROR: Could not load " + c.library);
        EXPECT_EQ(tcl->LoadError(), "*** ERROR: Could not load " + c.library);
        EXPECT_EQ(tcl->BusyCount(), 0);
        EXPECT_THAT(window.topInfos, IsEmpty());
        EXPECT_FALSE(stub.has("CreateInterp"));
    }
}

// Three failures in one start: Tcl_Init, the program folder's Tavelkrn.tcl (the config folder has
// none here) and the given script. Each adds one warning in that order, and the interpreter is
// still kept.
TEST_F(TclLoaderTest, StartUpFailuresWarnOnceEachAndStartUpGoesOn) {
    writeInitCfg(programFolder, TV_TCL_STUB, "/usr/lib/tcl8.6");
    writeFile(configFolder.file("own.tcl"), "error in the script\n");
    stub.reset(1);   // Tcl_Init fails
    const auto tcl = start(configFolder.file("own.tcl"));
    EXPECT_THAT(window.topInfos,
                ElementsAre("WARNING: Tcl_Init() failed\r\nstub errorInfo",
                            "WARNING: Error occurred while executing Tavelkorn Tcl startup file:\r\n" + programDir +
                                "Tavelkrn.tcl\r\nstub errorInfo",
                            "WARNING: Error occurred while executing\r\n" + configFolder.file("own.tcl") +
                                "\r\nstub errorInfo"));
    EXPECT_TRUE(tcl->HasInterpreter());
    EXPECT_EQ(tcl->BusyCount(), 0);
}

// Reads the built program's dynamic section. Requiring some NEEDED entry shows readelf produced
// real output. The absence of libtcl shows Tcl is reached only by loading it at run time.
TEST_F(TclLoaderTest, TheBuiltProgramDoesNotLinkTcl) {
    const std::string command = "readelf -d '" + std::string(TV_BUILD_DIR) + "/tv10'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // pclose returns non-zero if readelf is missing or fails, which would make the substring
    // checks meaningless.
    ASSERT_EQ(pclose(pipe), 0);
    EXPECT_THAT(output, HasSubstr("NEEDED"));
    EXPECT_THAT(output, ::testing::Not(HasSubstr("libtcl")));
}

} // namespace
} // namespace tv::test
