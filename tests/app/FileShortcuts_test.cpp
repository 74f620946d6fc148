/*
 * Table tests for the file-shortcut helpers. They cover how a menu caption is made, how a command
 * splits into a file and its parameters and those into arguments, how a command resolves to a
 * dictionary, a script, a program or a file to open, and how stored shortcuts map to Qt key
 * sequences. The resolver cases run in a temporary folder that the fixture makes both PATH and the
 * working directory, then restores. Each case loop streams its input, so a failure names the case
 * that broke.
 */
#include "app/FileShortcuts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ShortcutKeySequence.h"
#include "tests/support/TempDir.h"

namespace tv {
namespace {

using test::TempDir;
using test::writeFile;
using Kind = ResolvedCommand::Kind;

// A non-blank name wins after trimming. A blank name makes the caption from the command, with the
// blanks handled as each expected string shows; for example, "  /opt/run.sh  " gives "run.sh".
TEST(ShortcutMenuCaption, IsTheNameElseTheCommandsFileNameRunTogether) {
    const struct {
        const char* command;
        const char* name;
        const char* caption;
    } cases[] = {
        {"C:\\Tools\\app.exe -x", "", "app.exe-x"},
        {"D:\\x.tcl", "", "x.tcl"},
        {"/usr/bin/gedit  /tmp/a b", "", "gedit /tmp/a b"},
        {"  /opt/run.sh  ", "", "run.sh"},
        {"/opt/run.sh", "  Run it ", "Run it"},
        // A quoted command keeps its quotes around the pieces.
        {"\"/opt/My App/x\" -q", "", "MyApp/x\" -q"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortcutMenuCaption(c.command, c.name).toStdString(), c.caption) << c.command;
    }
}

// An unquoted first token ends at the first blank, so a blank inside a path splits it. A quoted
// first token loses its quotes, and the parameters keep their leading blank. Arguments split on
// blanks, with double quotes grouping and being removed ("" gives one empty argument), while
// single quotes, $( and * stay as literal text.
TEST(SplitFileCommand, TakesTheFirstTokenAndLeavesTheParametersAsTheyAre) {
    const struct {
        const char* command;
        const char* file;
        const char* parameters;
        std::vector<std::string> arguments;
    } cases[] = {
        {"/bin/echo", "/bin/echo", "", {}},
        {"/bin/echo a  b", "/bin/echo", "a  b", {"a", "b"}},
        // Unquoted, a blank in a path splits it.
        {"/opt/Program Files/edit", "/opt/Program", "Files/edit", {"Files/edit"}},
        {"\"/opt/x y/run\" /x", "/opt/x y/run", " /x", {"/x"}},
        // Quotes group and go; nothing else is read.
        {"/bin/sh \"a b\" $(touch /tmp/p) * ''", "/bin/sh", "\"a b\" $(touch /tmp/p) * ''",
         {"a b", "$(touch", "/tmp/p)", "*", "''"}},
        {"/bin/sh \"\" x", "/bin/sh", "\"\" x", {"", "x"}},
    };
    for (const auto& c : cases) {
        const SplitCommand split = SplitFileCommand(c.command);
        EXPECT_EQ(split.file, c.file) << c.command;
        EXPECT_EQ(split.parameters, c.parameters) << c.command;
        EXPECT_EQ(CommandArguments(split.parameters), c.arguments) << c.command;
    }
}

// "tool" is made executable, while "notes.txt" may only be read and written. PATH and the working
// directory both point at the folder, so bare names and relative paths resolve there.
class ResolveFileCommandTest : public ::testing::Test {
protected:
    TempDir folder;
    std::string program = folder.file("tool");
    std::string data = folder.file("notes.txt");
    // Saved when the fixture is built, before SetUp changes PATH, so TearDown can restore the old
    // value.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::filesystem::path oldCwd = std::filesystem::current_path();

    void SetUp() override {
        writeFile(program, "#!/bin/sh\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        writeFile(data, "x");
        std::filesystem::permissions(data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        ::setenv("PATH", folder.path().c_str(), 1);
        std::filesystem::current_path(folder.path());
    }
    // Restores PATH and the working directory, so later tests do not resolve against the deleted
    // folder.
    void TearDown() override {
        ::setenv("PATH", oldPath.c_str(), 1);
        std::filesystem::current_path(oldCwd);
    }
};

// A .tpf or .tcl extension decides the kind first, in any case, and a script's parameters are
// dropped. Otherwise a bare name is looked up on PATH. A file that may not be executed, a missing
// file or a folder is opened instead, without its parameters.
TEST_F(ResolveFileCommandTest, KindFollowsTheExtensionThenPathAndFile) {
    const std::string dir = folder.path();
    const struct {
        std::string command;
        Kind kind;
        std::string path;
        std::vector<std::string> arguments;
    } cases[] = {
        {"sub/Main.tpf", Kind::Dictionary, dir + "/sub/Main.tpf", {}},
        {"x.TCL -a", Kind::Script, dir + "/x.TCL", {}},
        // A bare name is looked up on PATH.
        {"tool -v", Kind::Program, dir + "/tool", {"-v"}},
        {"./tool \"a b\"", Kind::Program, dir + "/tool", {"a b"}},
        // A file we may not execute is opened, without its parameters.
        {"notes.txt -p", Kind::Open, dir + "/notes.txt", {}},
        {"missing", Kind::Open, dir + "/missing", {}},
        // A folder is no program.
        {dir, Kind::Open, dir, {}},
    };
    for (const auto& c : cases) {
        const ResolvedCommand resolved = ResolveFileCommand(c.command);
        EXPECT_EQ(resolved.kind, c.kind) << c.command;
        EXPECT_EQ(resolved.path, c.path) << c.command;
        EXPECT_EQ(resolved.arguments, c.arguments) << c.command;
    }
}

// Shortcuts combine the sc modifier bits with a key value. Each one must map to the Qt key
// sequence listed beside it, or to an empty sequence when the menu cannot show it.
TEST(ShortcutToKeySequence, MapsTheKeysAMenuCanCarry) {
    const struct {
        TShortCut shortcut;
        QKeySequence sequence;
    } cases[] = {
        {0x41, QKeySequence(Qt::Key_A)},
        {scCtrl | 0x35, QKeySequence(Qt::CTRL | Qt::Key_5)},
        {scShift | scAlt | 0x70, QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F1)},
        {0x87, QKeySequence(Qt::Key_F24)},
        {scShift | 0x2D, QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
        {0x2E, QKeySequence(Qt::Key_Delete)},
        {0x25, QKeySequence(Qt::Key_Left)},
        {0x22, QKeySequence(Qt::Key_PageDown)},
        {0x63, QKeySequence(Qt::KeypadModifier | Qt::Key_3)},
        {0x6B, QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)},
        {scCtrl | 0xBA, QKeySequence(Qt::CTRL | Qt::Key_Semicolon)},
        {0xDE, QKeySequence(Qt::Key_Apostrophe)},
        // Keys a menu cannot show: none.
        {0x14, QKeySequence()},
        {0x5B, QKeySequence()},
        {0, QKeySequence()},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortcutToKeySequence(c.shortcut), c.sequence) << std::hex << c.shortcut;
}

} // namespace
} // namespace tv
