// The built converter, unattended, over lists of other products, and what it wrote as the probe
// dumps it.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

using namespace tv::test;

namespace {

// Starts a built program with Qt's offscreen platform plugin, so it runs without a display.
ProcessResult run(const std::string& program, const std::vector<std::string>& args) {
    ProcessOptions options;
    options.setEnv["QT_QPA_PLATFORM"] = "offscreen";
    return runProcess(builtProgram(program), args, options);
}

// The count and entry lines of the dump.
std::string dumpedEntries(const std::string& file) {
    // Keeps only the count line and the tab-separated entry lines. The header lines, which hold
    // the source path and the file name, are left out of the comparison.
    const ProcessResult dump = run("tvprobe", {"dump", file});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    std::istringstream lines(dump.out);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("count: ") || line.starts_with("entry\t")) kept += line + "\n";
    }
    return kept;
}

} // namespace

TEST(ListReadersTvcnv, UnattendedRunsOfTypes5To8) {
    struct Case {
        int type;
        std::string source;
        std::string entries;
    };
    // Each expected dump lists entries in keyword order. Type 6 yields {alt x}, {f5}, nm, and type
    // 8 yields hi before sig. A CR LF inside a text is shown escaped as \r\n.
    const Case cases[] = {
        {5, "\"Abc\", \"say <222,1>hi<222,1>\"\r\n\"multi\",\"one\r\ntwo\" tail\r\n",
         "count: 2\n"
         "entry\tabc\t\tsay \"hi\"\t0000\t0001\n"
         "entry\tmulti\t\tone\\r\\ntwo\t0000\t0001\n"},
        {6, "{Alt X}    |Dear Sir^\r\n           |{Ctrl C}{Date}{Beep 2}\r\n"
            "nm         |Name: {Accept}\r\n{f5}       |five\r\n",
         "count: 3\n"
         "entry\t{alt x}\t\tDear Sir\\r\\n{@KEY Ctrl+C}{@LONGDATE}\t8058\t0001\n"
         "entry\t{f5}\t\tfive\t0074\t0001\n"
         "entry\tnm\t\tName: {@INPUT ... Name:}\t0000\t0001\n"},
        {7, "+ Abc=Hello world\r\n+x<=>y\r\nabc=def\r\n\r\n+ x=y\r\n",
         "count: 2\n"
         "entry\tabc\t\tHello world\t0000\t0001\n"
         "entry\tx\t\ty\t0000\t0001\n"},
        {8, "<ITEM NAME>sig\r\nBest\r\nregards\r\n<ITEM NAME>hi\r\nHello\r\n",
         "count: 2\n"
         "entry\thi\t\tHello\t0000\t0001\n"
         "entry\tsig\t\tBest\\r\\nregards\\r\\n\t0000\t0001\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeFile(dir.file("source.txt"), c.source);
        // The type goes in /FILETYPE=n, and the source and destination follow as plain arguments.
        const ProcessResult r = run("Tvcnv", {"/FILETYPE=" + std::to_string(c.type), dir.file("source.txt"), dir.file("dest.tpf")});
        EXPECT_EQ(r.exitCode, 0) << "type " << c.type << ": " << r.err;
        EXPECT_EQ(r.err, "") << "type " << c.type;
        // The expected count is cut from the first dump line, "count: N". Its value starts after
        // the 7 characters of "count: ", so "count: 2\n" gives "2".
        const std::string count = c.entries.substr(7, c.entries.find('\n') - 7);
        EXPECT_EQ(r.out, count + " entries were appended\n0 entries were updated\n0 entries were not transferred\n")
            << "type " << c.type;
        EXPECT_EQ(dumpedEntries(dir.file("dest.tpf")), c.entries) << "type " << c.type;
    }
}
