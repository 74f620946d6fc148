/*
 * Checks how the converter's command line becomes a source, a destination, a file type and
 * switches, how a bad parameter is refused with its reason, and what the first show of the window
 * does with the result. The early tests call ParseConverterCommandLine directly against a
 * temporary working folder. The last two drive a TestRun through a ScriptedConverterUi, which
 * records the exit status, the output streams and the start clicks.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "converter/ConverterCommandLine.h"
#include "tests/converter/ConverterFixtures.h"
#include "tests/support/TempDir.h"

using namespace tv;
using namespace tv::test;

namespace {

// Turns a parse into one comparable string: the exception's text on a refusal, or the marker
// "(accepted)". A wrongly accepted parameter then fails the comparison instead of escaping the
// test.
std::string refusal(const std::vector<std::string>& params, const std::string& workingDir) {
    try {
        ParseConverterCommandLine(params, workingDir);
    } catch (const ECommandLineError& error) {
        return error.what();
    }
    return "(accepted)";
}

// Refusal texts break with CR LF and put a blank line between the parameter and the reason.
std::string message(const std::string& param, const std::string& reason) {
    return "Error in command line parameter:\r\n" + param + "\r\n\r\n" + reason;
}

} // namespace

TEST(ConverterCommandLine, SetsTheFieldsOfAnUnattendedRun) {
    TempDir dir;
    writeFile(dir.file("a.txt"), "x");
    ::mkdir(dir.file("sub").c_str(), 0755);
    writeFile(dir.file("sub/b.txt"), "x");
    struct Case {
        std::vector<std::string> params;
        ConverterCommandLine expected;
    };
    const Case cases[] = {
        {{"/FILETYPE=3", dir.file("a.txt"), dir.file("b.tpf")}, {dir.file("a.txt"), dir.file("b.tpf"), 3, false, true}},
        {{"/filetype=8", "a.txt", "/appendonly", "out/b.tpf"}, {dir.file("a.txt"), dir.file("out/b.tpf"), 8, true, true}},
        {{"./sub/../sub/b.txt", "/FILETYPE=", "/FileType=4"}, {dir.file("sub/b.txt"), "/FILETYPE=", 4, false, true}},
        {{"a.txt", "b.tpf"}, {dir.file("a.txt"), dir.file("b.tpf"), -1, false, false}},
        {{"/FILETYPE=2", "a.txt"}, {dir.file("a.txt"), "", 2, false, false}},
        {{"/APPENDONLY"}, {"", "", -1, true, false}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const ConverterCommandLine got = ParseConverterCommandLine(c.params, dir.path());
        // The parameter count labels a failing case.
        EXPECT_EQ(got.sourceFile, c.expected.sourceFile) << c.params.size();
        EXPECT_EQ(got.destFile, c.expected.destFile);
        EXPECT_EQ(got.fileType, c.expected.fileType);
        EXPECT_EQ(got.appendOnly, c.expected.appendOnly);
        EXPECT_EQ(got.unattended, c.expected.unattended);
    }
}

TEST(ConverterCommandLine, RefusesABadParameterWithItsReason) {
    TempDir dir;
    writeFile(dir.file("a.txt"), "x");
    ::mkdir(dir.file("folder").c_str(), 0755);
    const std::string dne = "\r\ndoes not exist!";
    struct Case {
        std::vector<std::string> params;
        std::string expected;
    };
    // Among these cases only types 1 to 8 pass; hex, a trailing blank and a value past the integer
    // range are refused. A source must be an existing file, not a folder. An unknown switch such
    // as /APPEND is read as a file name, and a third positional name is refused by itself.
    const Case cases[] = {
        {{"/FILETYPE=9", "a.txt", "b.tpf"}, message("/FILETYPE=9", "Invalid file type!")},
        {{"/FILETYPE=0", "a.txt", "b.tpf"}, message("/FILETYPE=0", "Invalid file type!")},
        {{"/FILETYPE=x"}, message("/FILETYPE=x", "Invalid file type!")},
        {{"/FILETYPE=0x3"}, message("/FILETYPE=0x3", "Invalid file type!")},
        {{"/FILETYPE=3 "}, message("/FILETYPE=3 ", "Invalid file type!")},
        {{"/FILETYPE=99999999999"}, message("/FILETYPE=99999999999", "Invalid file type!")},
        {{"missing.txt", "b.tpf"}, message("missing.txt", "Filename \"missing.txt\"" + dne)},
        {{"folder", "b.tpf"}, message("folder", "Filename \"folder\"" + dne)},
        {{"/FILETYPE=", "b.tpf"}, message("/FILETYPE=", "Filename \"/FILETYPE=\"" + dne)},
        {{"/APPEND", "b.tpf"}, message("/APPEND", "Filename \"/APPEND\"" + dne)},
        {{"a.txt", "b.tpf", "c.tpf"}, message("c.tpf", "Unrecognized parameter!")},
    };
    for (const Case& c : cases) EXPECT_EQ(refusal(c.params, dir.path()), c.expected) << c.params[0];
}

TEST(ConverterCommandLine, ABadCommandLineEndsTheProgramWithStatus2AndNoBox) {
    TempDir dir;
    ScriptedConverterUi ui;
    TestRun run(ui);
    ui.arguments = {"/FILETYPE=9", dir.file("nothing.txt"), dir.file("b.tpf")};
    // On stderr the CR LF breaks of the refusal come out as LF with a final newline, and the
    // status is 2 without any start click.
    run.FormShow();
    EXPECT_EQ(ui.exitStatus, 2);
    EXPECT_EQ(ui.out, "");
    EXPECT_EQ(ui.err, "Error in command line parameter:\n/FILETYPE=9\n\nInvalid file type!\n");
    EXPECT_EQ(ui.startClicks, 0);
    EXPECT_FALSE(run.FUnattended);
}

TEST(ConverterCommandLine, OnlyAWholeCommandLineStartsARunAndOnlyOnTheFirstShow) {
    TempDir dir;
    writeFile(dir.file("a.txt"), "x");
    {
        ScriptedConverterUi ui;
        TestRun run(ui);
        ui.arguments = {dir.file("a.txt"), dir.file("b.tpf")};
        // With only a source and a destination the names are kept but nothing starts.
        run.FormShow();
        EXPECT_EQ(ui.startClicks, 0);
        EXPECT_EQ(ui.exitStatus, -1);   // the window stays open
        EXPECT_EQ(run.FSourceFile, dir.file("a.txt"));
        EXPECT_FALSE(run.FUnattended);
    }
    ScriptedConverterUi ui;
    TestRun run(ui);
    ui.arguments = {"/FILETYPE=4", dir.file("a.txt"), dir.file("b.tpf")};
    run.FormShow();
    run.FormShow();
    EXPECT_EQ(ui.startClicks, 1);
    EXPECT_TRUE(run.FUnattended);
    EXPECT_EQ(run.FSelectedFileType, 4);
}
