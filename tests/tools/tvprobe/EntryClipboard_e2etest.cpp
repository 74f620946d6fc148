// The clipboard, find and listing subcommands of the probe: the block Copy places, what Paste
// takes from a block, the trace of Find and Search Again, and the listing's bytes and file.
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "tests/tools/tvprobe/ProbeRun.h"

using namespace tv::test;

namespace {

using Args = std::vector<std::string>;

// This is the block that clip-encode prints for the single entry hi with text Hello. The paste
// test feeds the same text back in as a block.
const char* kHiBlock = "01 00 00 00 00 00 00 00 02 68 69 00 06 00 00 00 48 65 6C 6C 6F 00 00 00 00 00";

} // namespace

TEST(TvprobeEntryClipboard, ClipEncodePrintsTheBlockOfTheSelection) {
    // The entry's five words are keyword, description, text, shortcut and flags, in that order.
    expectOutput(probe({"clip-encode", "--entry", "hi", "", "Hello", "0", "0"}), std::string(kHiBlock) + "\n");
    // With no entries there is nothing selected, so the probe prints none instead of a block.
    expectOutput(probe({"clip-encode"}), "none\n");
    // --select 1 2 puts both entries, with their shortcut and flags values, into one block.
    expectOutput(probe({"clip-encode", "--entry", "a", "", "x", "74", "1", "--entry", "b", "d", "y", "0", "0",
                        "--select", "1", "2"}),
                 "02 00 00 00 74 00 01 00 01 61 00 02 00 00 00 78 00 00 00 00 00 01 62 01 64 02 00 00 00 79 00 "
                 "00 00 00 00\n");
}

TEST(TvprobeEntryClipboard, ClipPasteReportsEachPasteThenTheEntries) {
    // Each argument after the entries is one paste. none pastes nothing. The block adds a copy
    // whose keyword becomes hi (1) because hi is taken. The empty string and 01000000 paste
    // nothing but still report modified and refresh 0.
    expectOutput(probe({"clip-paste", "none"}), "pasted\t0\n");
    expectOutput(probe({"clip-paste", "--entry", "hi", "", "Hello", "0", "0", kHiBlock, "", "01000000"}),
                 "pasted\t1\nmodified\nrefresh\t1\n"
                 "pasted\t0\nmodified\nrefresh\t0\n"
                 "pasted\t0\nmodified\nrefresh\t0\n"
                 "entry\thi\t\tHello\t0000\t0000\t0\n"
                 "entry\thi (1)\t\tHello\t0000\t0000\t0\n");
    // A paste argument that is not hex is wrong use.
    const ProcessResult bad = probe({"clip-paste", "zz"});
    EXPECT_EQ(bad.exitCode, 2);
}

TEST(TvprobeEntryClipboard, FindTracesTheWalksQuestionsAndStates) {
    const Args dict = {"--entry", "alpha", "", "one two", "0", "0", "--entry", "beta", "desc two", "x", "0", "0",
                       "--entry", "gamma", "", "y", "0", "0"};
    // This is the state printed while a search is running; it appears before each Search Again
    // that moves on.
    const std::string walking =
        "walking\tbox=\tmemo=Searching for: \"two\" ...\\r\\nClick STOP to stop the search.\ttypeit=0\thide=Stop\n";
    const std::string question =
        "box\tNot Found\tThe search text was not found.\\nDo you want to restart the search\\nfrom the beginning of "
        "the dictionary?\n";
    // The first again, with nothing searched yet, opens the find dialog. dialog:two finds alpha's
    // text one two with sel=4+3, meaning offset 4 and length 3. The next again finds beta, whose
    // text is x, through its description desc two. The last again asks the restart question and
    // then shows gamma.
    expectOutput(probe(with(with({"find"}, dict), {"again", "dialog:two", "again", "again"})),
                 "finddialog\n"
                 "done\trow=1\thl=1\tfocus=box\tfindrow=-1\tsel=0+0\tbox=alpha\tmemo=one two\ttypeit=1\thide=Hide\n"
                 "done\trow=1\thl=1\tfocus=memo\tfindrow=1\tsel=4+3\tbox=alpha\tmemo=one two\ttypeit=1\thide=Hide\n" +
                     walking +
                     "done\trow=2\thl=1\tfocus=grid\tfindrow=2\tsel=0+0\tbox=beta\tmemo=x\ttypeit=1\thide=Hide\n" +
                     walking + question +
                     "done\trow=3\thl=1\tfocus=grid\tfindrow=2\tsel=0+0\tbox=gamma\tmemo=y\ttypeit=1\thide=Hide\n");

    // A miss in the dialog goes on with Search Again: Yes starts again at the top, No ends.
    const ProcessResult r =
        probe(with(with({"find"}, dict), {"--box", "al", "--answer", "yes", "--answer", "no", "--case", "dialog:Two"}));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // With --box al, answer yes and then no, the run prints five lines. One of them is the done
    // state at row 3 with the box focused and no find row.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 5) << r.out;
    EXPECT_NE(r.out.find("done\trow=3\thl=1\tfocus=box\tfindrow=-1"), std::string::npos) << r.out;
}

TEST(TvprobeEntryClipboard, ListingPrintsOrWritesTheBytes) {
    // --linked makes c an entry of a linked dictionary.
    const Args dict = {"--entry", "b", "d", "t\\x07x\\ty", "0", "0", "--entry", "a", "", "", "0", "0",
                       "--linked", "c", "", "z", "0", "0"};
    // The listing leaves c out, puts a before b, and prints the \x07 in b's text as a space.
    expectOutput(probe(with(with({"listing"}, dict), {"--path", "C:\\\\x.tpf", "--date", "1/2/03", "-"})),
                 "File: C:\\\\x.tpf\\r\\nPrinted: 1/2/03\\r\\n\\r\\n\\r\\nKEYWORD: a\\r\\nDESCRIPTION: \\r\\n"
                 "\\r\\n\\r\\nKEYWORD: b\\r\\nDESCRIPTION: d\\r\\nt x\\ty\n");
    TempDir dir;
    const std::string file = dir.file("list.txt");
    // Given a file path, the listing prints nothing. The file gets real CR LF bytes and no final
    // line break.
    expectOutput(probe({"listing", "--entry", "a", "", "z", "0", "0", "--path", "p", "--date", "d", file}), "");
    EXPECT_EQ(readFile(file), "File: p\r\nPrinted: d\r\n\r\n\r\nKEYWORD: a\r\nDESCRIPTION: \r\nz");
    const std::string missing = dir.file("none/list.txt");
    // A path inside a folder that does not exist fails with exit 1.
    const ProcessResult failed = probe({"listing", "--path", "p", "--date", "d", missing});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, "Cannot create file " + missing + "\n");
}
