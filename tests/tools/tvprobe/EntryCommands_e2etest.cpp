// The entry subcommands of the probe: the hot-key table, the two checks, the keyword box over
// the fake views and the entry commands with their trace.
#include <gtest/gtest.h>

#include "tests/tools/tvprobe/ProbeRun.h"

using namespace tv::test;

namespace {

using Args = std::vector<std::string>;

// abc (F5), lnk of linked dictionary 1 (F6), xyz (F5 as well).
const Args kThree = {"--entry", "abc", "", "text of abc", "74", "0", "--linked", "lnk", "", "linked", "75", "0",
                     "--entry", "xyz", "", "text of xyz", "74", "0"};

} // namespace

// Row 0 is the hot key, 0079 unless --hotkey sets it. Each entry's shortcut follows in keyword
// order, with the linked lnk among them. lookup answers the row of the first match: 74 is on abc
// and xyz but answers 1, 79 answers 0, and 76 answers -1 because no entry has it.
TEST(TvprobeEntries, HotKeysListTheHotKeyThenEachShortcutInKeywordOrder) {
    expectOutput(probe(with(with({"hotkeys"}, kThree), {"--lookup", "74", "--lookup", "79", "--lookup", "76"})),
                 "0\t0079\t\n1\t0074\tabc\n2\t0075\tlnk\n3\t0074\txyz\n"
                 "lookup\t0074\t1\nlookup\t0079\t0\nlookup\t0076\t-1\n");
    // --hotkey 2074 replaces row 0, and looking it up finds the hot key at 0.
    expectOutput(probe({"hotkeys", "--hotkey", "2074", "--lookup", "2074"}), "0\t2074\t\nlookup\t2074\t0\n");
}

TEST(TvprobeEntries, InUseShowsTheBoxOfTheCheck) {
    const struct {
        Args what;
        std::string out;
    } cases[] = {
        {{"shortcut", "new", "79"},
         "in use\tThe shortcut \"F10\" is already assigned to the hot key.\\nPlease specify another shortcut.\n"},
        {{"shortcut", "new", "74"},
         "in use\tThe shortcut \"F5\" is already assigned to another keyword.\\nPlease specify another shortcut.\n"},
        {{"shortcut", " ABC ", "74"}, "free\n"},
        {{"shortcut", "new", "0"}, "free\n"},
        {{"keyword", "-1", " ABC "}, "in use\tThe keyword \"ABC\" is already in use.\n"},
        {{"keyword", "0", "abc"}, "free\n"},
        {{"keyword", "1", "abc"}, "in use\tThe keyword \"abc\" is already in use.\n"},
    };
    for (const auto& c : cases) {
        // Every case has at least three words, so what[2] is always there for the trace label.
        SCOPED_TRACE(c.what.front() + " " + c.what[1] + " " + c.what[2]);
        Args args{"in-use"};
        // with appends in order: the subcommand, then the dictionary, then the case's words.
        args = with(with(args, kThree), c.what);
        expectOutput(probe(args), c.out);
    }
}

TEST(TvprobeEntries, KeywordBoxStartsAtTheFirstEntry) {
    // The box starts empty, row 1 is highlighted, its text is in the memo, and every command is
    // offered.
    expectOutput(probe({"keyword-box", "--entry", "aa", "", "x", "0", "0"}),
                 "start\trow=1\ttop=1\thl=1\tfocus=box\tbox=\tmemo=x\tcmds=Add,Modify,Remove,Copy,Duplicate\n");
}

TEST(TvprobeEntries, KeywordBoxFollowsTypingKeysClicksAndGridCharacters) {
    const Args dict = {"--entry", "aa", "", "A", "0", "0", "--entry", "abc", "", "B", "0", "0",
                       "--entry", "abd", "", "C", "0", "0", "--entry", "xy", "", "D", "0", "0"};
    // With two visible rows, top follows row. ab selects abc. abz matches nothing, so the
    // highlight drops, the memo empties and only Add is offered. Down then puts xy in the box, a
    // further Down and Ctrl+End stay on the last row, and Up moves to abd.
    const ProcessResult r = probe(with(with({"keyword-box", "--visible", "2"}, dict),
                                       {"type:ab", "type:abz", "key:Down", "key:Down", "key:Ctrl+End", "key:Up",
                                        "click:1", "gridkey:Down", "gridchar:x", "refresh:0"}));
    const std::string all = "cmds=Add,Modify,Remove,Copy,Duplicate";
    // click:1 moves the focus to the grid at row 1. gridchar:x sends the focus back to the box
    // with x typed and jumps to xy. refresh:0 returns to row 1.
    expectOutput(r, "start\trow=1\ttop=1\thl=1\tfocus=box\tbox=\tmemo=A\t" + all + "\n"
                    "type:ab\trow=2\ttop=2\thl=1\tfocus=box\tbox=ab\tmemo=B\t" + all + "\n"
                    "type:abz\trow=4\ttop=3\thl=0\tfocus=box\tbox=abz\tmemo=\tcmds=Add\n"
                    "key:Down\trow=4\ttop=3\thl=1\tfocus=box\tbox=xy\tmemo=D\t" + all + "\n"
                    "key:Down\trow=4\ttop=3\thl=1\tfocus=box\tbox=xy\tmemo=D\t" + all + "\n"
                    "key:Ctrl+End\trow=4\ttop=3\thl=1\tfocus=box\tbox=xy\tmemo=D\t" + all + "\n"
                    "key:Up\trow=3\ttop=3\thl=1\tfocus=box\tbox=abd\tmemo=C\t" + all + "\n"
                    "click:1\trow=1\ttop=1\thl=1\tfocus=grid\tbox=aa\tmemo=A\t" + all + "\n"
                    "gridkey:Down\trow=2\ttop=1\thl=1\tfocus=grid\tbox=abc\tmemo=B\t" + all + "\n"
                    "gridchar:x\trow=4\ttop=3\thl=1\tfocus=box\tbox=x\tmemo=D\t" + all + "\n"
                    "refresh:0\trow=1\ttop=1\thl=1\tfocus=box\tbox=aa\tmemo=A\t" + all + "\n");
}

TEST(TvprobeEntries, KeywordBoxDeleteInTheGridAsksAndTakesTheDefaultNo) {
    // With no --answer, the question takes its default No, so Del leaves aa in place. Shift+Del
    // asks nothing here and also leaves it in place.
    expectOutput(probe({"keyword-box", "--entry", "aa", "", "A", "0", "0", "click:1", "gridkey:Del",
                        "gridkey:Shift+Del"}),
                 "start\trow=1\ttop=1\thl=1\tfocus=box\tbox=\tmemo=A\tcmds=Add,Modify,Remove,Copy,Duplicate\n"
                 "click:1\trow=1\ttop=1\thl=1\tfocus=grid\tbox=aa\tmemo=A\tcmds=Add,Modify,Remove,Copy,Duplicate\n"
                 "box\tTavelkorn\tThe entry with the keyword \"aa\"\\nwill be deleted and placed in the "
                 "clipboard.\\n\\nAre you sure?\\n\n"
                 "gridkey:Del\trow=1\ttop=1\thl=1\tfocus=grid\tbox=aa\tmemo=A\tcmds=Add,Modify,Remove,Copy,Duplicate\n"
                 "gridkey:Shift+Del\trow=1\ttop=1\thl=1\tfocus=grid\tbox=aa\tmemo=A\t"
                 "cmds=Add,Modify,Remove,Copy,Duplicate\n");
}

TEST(TvprobeEntries, AddTracesTheEditorTheChecksAndTheNewEntry) {
    // --pending gives the starting keyword and text, and each --edit answers one editor round. The
    // first round picks 79, which clashes with the hot key. The editor then reopens showing 0079.
    // The second round clears the shortcut and adds the description said. Each round is wrapped in
    // showhide 0 and 1, and btw ends up in keyword order.
    expectOutput(probe(with(with({"entry-command"}, kThree),
                            {"--pending", "btw", "by the way", "--edit", "ok", "btw", "", "by the way", "79", "--edit",
                             "ok", "btw", "said", "by the way", "0", "add"})),
                 "showhide\t0\n"
                 "editor\t0041\tAdd\tbtw\t\tby the way\t0000\n"
                 "showhide\t1\n"
                 "box\tTavelkorn\tThe shortcut \"F10\" is already assigned to the hot key.\\nPlease specify another "
                 "shortcut.\n"
                 "showhide\t0\n"
                 "editor\t0001\tAdd\tbtw\t\tby the way\t0079\n"
                 "showhide\t1\n"
                 "modified\n"
                 "refresh\t1\n"
                 "result\t1\n"
                 "entry\tabc\t\ttext of abc\t0074\t0000\t0\n"
                 "entry\tbtw\tsaid\tby the way\t0000\t0000\t0\n"
                 "entry\tlnk\t\tlinked\t0075\t0000\t1\n"
                 "entry\txyz\t\ttext of xyz\t0074\t0000\t0\n");
}

TEST(TvprobeEntries, AddToAReadOnlyFileShowsTheFileMessage) {
    // On a read-only file, add stops at the file message and reports result 0. The path shown
    // comes from the probe, not from the arguments.
    expectOutput(probe({"entry-command", "--readonly", "add"}),
                 "box\tTavelkorn\tThe file \"/dicts/current.tpf\" is marked READONLY and cannot be modified.\\nTo "
                 "modify file either: (1) Choose SAVE AS from the FILE menu to copy to a different file, or \\n(2) "
                 "Use Windows Explorer to remove the READONLY attribute from the file's property.\n"
                 "result\t0\n");
}

TEST(TvprobeEntries, ModifyOfALinkedEntryOpensTheViewer) {
    // --row 2 picks lnk, which is linked. modify therefore shows it read-only between hide and
    // show, with the linked file in the title, and the entries stay as they were.
    expectOutput(probe(with(with({"entry-command", "--row", "2", "--edit", "keep"}, kThree), {"modify"})),
                 "hide\n"
                 "editor\t0000\tRead Only - Linked from /LINKS/ONE.TPF\tlnk\t\tlinked\t0075\n"
                 "show\n"
                 "entry\tabc\t\ttext of abc\t0074\t0000\t0\n"
                 "entry\tlnk\t\tlinked\t0075\t0000\t1\n"
                 "entry\txyz\t\ttext of xyz\t0074\t0000\t0\n");
}

TEST(TvprobeEntries, RemoveOfASelectionCopiesFirstAndKeepsTheLinkedEntry) {
    // The question counts the selection from 1 to 3, which is three entries.
    const std::string ask = "box\tTavelkorn\tThe 3 selected entries will be deleted and placed in the "
                            "clipboard.\\n\\nAre you sure?\\n\n";
    // With yes, the selection is copied before anything is removed. lnk is linked, so it stays and
    // gets its own message.
    expectOutput(probe(with(with({"entry-command", "--select", "1", "3", "--answer", "yes"}, kThree), {"remove"})),
                 ask + "copy\t1\t3\nmodified\n"
                       "box\tTavelkorn\tThe entry with the keyword \"lnk\"\\nis marked READONLY and cannot be "
                       "removed..\n"
                       "refresh\t0\n"
                       "entry\tlnk\t\tlinked\t0075\t0000\t1\n");
    // When the copy fails, nothing is removed and nothing is marked modified.
    expectOutput(probe(with(with({"entry-command", "--select", "1", "3", "--answer", "yes", "--copy-fails"}, kThree),
                            {"remove"})),
                 ask + "copy\t1\t3\n"
                       "entry\tabc\t\ttext of abc\t0074\t0000\t0\n"
                       "entry\tlnk\t\tlinked\t0075\t0000\t1\n"
                       "entry\txyz\t\ttext of xyz\t0074\t0000\t0\n");
}

TEST(TvprobeEntries, BadUsageExitsWithTwo) {
    // These are wrong use and must exit 2: two keywords that differ only in case, paste as a
    // command, jump as a step, a non-number where the checked entry goes, and an --entry with too
    // few words.
    for (const Args& args : {Args{"hotkeys", "--entry", "a", "", "", "0", "0", "--entry", "A", "", "", "0", "0"},
                             Args{"entry-command", "paste"}, Args{"keyword-box", "jump:1"},
                             Args{"in-use", "keyword", "x", "abc"}, Args{"hotkeys", "--entry", "a"}}) {
        SCOPED_TRACE(args.front() + " " + args[1]);
        EXPECT_EQ(probe(args).exitCode, 2);
    }
}
