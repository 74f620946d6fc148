// The built converter, unattended from a script: exit status, standard output and error, and the
// dictionary written, as tvprobe dump shows it.
#include <gtest/gtest.h>

#include "tests/converter/ConverterFixtures.h"
#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

using namespace tv::test;

namespace {

// As from cron: no display of any kind.
ProcessOptions headless(const std::string& workingDir = {}) {
    // Removes every variable that names a display or a Qt platform, so the program inherits none
    // of them from the test's environment.
    ProcessOptions options;
    options.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    options.workingDir = workingDir;
    return options;
}

ProcessResult tvcnv(const std::vector<std::string>& args, const ProcessOptions& options = {}) {
    return runProcess(builtProgram("Tvcnv"), args, options);
}

std::string dump(const std::string& path) {
    // Returns the whole dump, header lines included.
    const ProcessResult r = runProcess(builtProgram("tvprobe"), {"dump", path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
}

// The header a new destination gets: version 7, flags 0001, two fixed info lines, the source path
// cut to 40 characters as info3, the destination's bare file name, and the entry count.
std::string header(const std::string& info3, const std::string& fileName, int count) {
    return "version: 7\nflags: 0001\ninfo1: Private Dictionary\ninfo2: originally converted from\ninfo3: " +
           info3.substr(0, 40) + "\nfilename: " + fileName + "\ncount: " + std::to_string(count) + "\n";
}

} // namespace

TEST(Tvcnv, ConvertsUnattendedUnderTheOffscreenPlatform) {
    TempDir dir;
    const std::string source = dir.file("sample.tvf");
    writeFile(source, oldDictionary({{"hi", "Hello"}}));
    const ProcessResult r = tvcnv({"/FILETYPE=1", source, dir.file("sample.tpf")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "1 entries were appended\n0 entries were updated\n0 entries were not transferred\n");
    EXPECT_EQ(r.err, "");
    // Each entry line holds, separated by tabs, the keyword, the description, the text, and then
    // two hexadecimal fields.
    EXPECT_EQ(dump(dir.file("sample.tpf")), header(source, "sample.tpf", 1) + "entry\thi\t\tHello\t0000\t0001\n");
}

TEST(Tvcnv, RunsFromAScriptWithoutAnyDisplay) {
    TempDir dir;
    writeFile(dir.file("list.txt"), "b=new b\r\nc=new c\r\n");
    writeFile(dir.file("more.txt"), "a\tfrom tab\nc\tnewer c\n");
    // Relative names resolve against the working folder; the header holds the absolute source path.
    ProcessResult r = tvcnv({"/filetype=4", "list.txt", "out.tpf"}, headless(dir.path()));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string created = header(dir.file("list.txt"), "out.tpf", 2);
    EXPECT_EQ(dump(dir.file("out.tpf")), created + "entry\tb\t\tnew b\t0000\t0001\nentry\tc\t\tnew c\t0000\t0001\n");

    // Type 3 reads tab-separated lines. With /APPENDONLY, the existing c is not transferred and
    // the new a is appended, so b and c keep their texts.
    r = tvcnv({"/FILETYPE=3", "/APPENDONLY", dir.file("more.txt"), dir.file("out.tpf")}, headless());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "1 entries were appended\n0 entries were updated\n1 entries were not transferred\n");
    EXPECT_EQ(r.err, "");
    // info3 still names list.txt, because the merge keeps the destination's header.
    EXPECT_EQ(dump(dir.file("out.tpf")), header(dir.file("list.txt"), "out.tpf", 3) +
                                             "entry\ta\t\tfrom tab\t0000\t0001\nentry\tb\t\tnew b\t0000\t0001\n"
                                             "entry\tc\t\tnew c\t0000\t0001\n");
    // No other file, such as a backup or a temporary file, is left in the folder.
    EXPECT_EQ(listFolder(dir.path()), "list.txt more.txt out.tpf");
}

TEST(Tvcnv, FailuresAndBadCommandLinesEndWithTheirStatusAndMessage) {
    TempDir dir;
    writeFile(dir.file("bad.tvf"), "not old");
    writeFile(dir.file("list.txt"), "a=b\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // Status 1 is a failure during conversion: a source that is not an old dictionary, or a
    // destination name over 40 characters. Status 2 is a bad command line: an unknown type, a
    // missing source, or an extra parameter.
    const Case cases[] = {
        {{"/FILETYPE=1", dir.file("bad.tvf"), dir.file("bad.tpf")}, 1, dir.file("bad.tvf") + " is not a Tavelkorn 3.x file!\n"},
        {{"/FILETYPE=4", dir.file("list.txt"), dir.file(std::string(41, 'x'))}, 1, "Filename cannot exceed 40 characters.\n"},
        {{"/FILETYPE=9", dir.file("list.txt"), dir.file("x.tpf")}, 2,
         "Error in command line parameter:\n/FILETYPE=9\n\nInvalid file type!\n"},
        {{"/FILETYPE=4", dir.file("gone.txt"), dir.file("x.tpf")}, 2,
         "Error in command line parameter:\n" + dir.file("gone.txt") + "\n\nFilename \"" + dir.file("gone.txt") +
             "\"\ndoes not exist!\n"},
        {{dir.file("list.txt"), dir.file("x.tpf"), dir.file("third")}, 2,
         "Error in command line parameter:\n" + dir.file("third") + "\n\nUnrecognized parameter!\n"},
    };
    for (const Case& c : cases) {
        // Each case runs once with the test's environment and once headless, and must fail the
        // same way in both.
        for (const ProcessOptions& options : {ProcessOptions{}, headless()}) {
            const ProcessResult r = tvcnv(c.args, options);
            EXPECT_EQ(r.exitCode, c.status) << c.args[0];
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, c.err);
        }
    }
    // No failed run leaves a destination file behind.
    EXPECT_EQ(listFolder(dir.path()), "bad.tvf list.txt");
}

TEST(Tvcnv, UsageWhenAskedOrWhenTheWindowHasNoDisplay) {
    TempDir dir;
    writeFile(dir.file("list.txt"), "a=b\n");
    // The usage starts with the program's title line and lists each form of the command line and
    // every file type. Type 9 is marked as available only from the window.
    const ProcessResult help = tvcnv({"--help"}, headless());
    ASSERT_EQ(help.exitCode, 0);
    const std::string& usage = help.out;
    EXPECT_EQ(usage.rfind("TVCNV - Tavelkorn File Converter\n", 0), 0u) << usage;
    for (const char* line : {"  Tvcnv\n", "  Tvcnv /FILETYPE=n [/APPENDONLY] source destination\n",
                             "  Tvcnv /? | -h | --help\n", "  1  Tavelkorn 1.x, 2.x, 3.x or 4.x Dictionary\n",
                             "  4  Text Format:  Keyword=Text\n", "  5  Text Format: \"Keyword\", \"Text\"\n",
                             "  8  ShortKeys Text Format\n",
                             "  9  Flash Forward Text Format (only from the window)\n"}) {
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    }
    struct Case {
        std::vector<std::string> args;
        int status;   // 0: the usage on standard output, 2: on standard error
    };
    // --help anywhere wins over an otherwise runnable command line. No arguments, or only a source
    // and a destination, would open the window. A headless run has none, so the usage goes to
    // standard error with status 2.
    const Case cases[] = {
        {{"/?"}, 0},
        {{"-h"}, 0},
        {{"/FILETYPE=4", dir.file("list.txt"), "--help"}, 0},   // asked anywhere, nothing runs
        {{}, 2},
        // Source and destination without a type open the window: there is none to open.
        {{dir.file("list.txt"), dir.file("x.tpf")}, 2},
    };
    for (const Case& c : cases) {
        const ProcessResult r = tvcnv(c.args, headless());
        EXPECT_EQ(r.exitCode, c.status) << (c.args.empty() ? "no arguments" : c.args[0]);
        EXPECT_EQ(r.out, c.status == 0 ? usage : "");
        EXPECT_EQ(r.err, c.status == 0 ? "" : usage);
    }
    // No case wrote a file.
    EXPECT_EQ(listFolder(dir.path()), "list.txt");
}

TEST(Tvcnv, ADestinationThatCannotBeCreatedNamesTheReason) {
    TempDir dir;
    writeFile(dir.file("list.txt"), "a=b\n");
    ProcessOptions options = headless();
    options.setEnv["LC_ALL"] = "C";   // the system's texts in English
    struct Case {
        std::string dest;
        std::string reason;
    };
    // The reason is the system's text for the failed create: a folder that does not exist, or a
    // path that runs through a regular file.
    const Case cases[] = {
        {dir.file("no/such/x.tpf"), "No such file or directory"},
        {dir.file("list.txt/x.tpf"), "Not a directory"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = tvcnv({"/FILETYPE=4", dir.file("list.txt"), c.dest}, options);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "Cannot create file " + c.dest + ": " + c.reason + "\n");
    }
    // Neither failed create left anything in the folder.
    EXPECT_EQ(listFolder(dir.path()), "list.txt");
}
