/*
 * Writes a small dictionary with the store classes, then runs tvprobe engine on it with a list of
 * key names. For each key the probe prints whether the engine claimed it (1) or passed it on (0).
 * After a claimed expansion it also prints the bytes that would be typed. An unknown key, or a
 * dictionary that is missing or not a dictionary, fails with exit 1. A missing --dict or a bad
 * --clipboard value exits 2.
 */
#include <gtest/gtest.h>

#include <memory>

#include "store/core/Stream.h"
#include "store/core/TDictionaryList.h"
#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

using namespace tv::test;

namespace {

// The three entries cover plain text, a key tag with a shortcut, and an empty text. The stream is
// closed before the path is returned, so the probe reads a finished file.
std::string writeDictionary(const TempDir& dir) {
    tv::TDictionaryList list;
    const struct {
        const char* keyword;
        const char* text;
        uint16_t shortcut;
    } entries[] = {{"btw", "by the way", 0}, {"sig", "Regards{@KEY Enter}", 0x2071}, {"nul", "", 0}};
    for (const auto& e : entries) {
        auto item = std::make_unique<tv::TDictionaryItem>();
        item->SetKeyword(e.keyword);
        item->SetText(e.text);
        item->SetShortCut(e.shortcut);
        list.Add(item);
    }
    const std::string path = dir.file("probe.tpf");
    tv::FileStream file(path, tv::FileStream::Mode::Create);
    list.SaveToStream(file);
    file.close();
    return path;
}

ProcessResult probe(std::vector<std::string> args) { return runProcess(builtProgram("tvprobe"), args); }

} // namespace

TEST(TvprobeEngine, KeysThroughAFreshEngine) {
    TempDir dir;
    const std::string dict = writeDictionary(dir);
    // This is the shared start of the text line in both btw cases; the cases append the rest of
    // the bytes to it.
    const std::string backspaces = "01 01 09 01 01 09 ";
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        // The clipboard carries the text: the paste key (Shift+Ins) between prefix and suffix.
        {{"--dict", dict, "b", "t", "w", "Space"},
         "b -> 0\nt -> 0\nw -> 0\nSpace -> 1\ntext: " + backspaces + "01 21 2E 01 01 21 00\n"},
        {{"--dict", dict, "--clipboard", "off", "b", "t", "w", "."},
         "b -> 0\nt -> 0\nw -> 0\n. -> 1\ntext: " + backspaces + "79 20 74 68 65 20 77 61 79 2E 00\n"},
        // A key tag types the text key by key; capitals are adapted; Enter comes again after it.
        {{"--dict", dict, "S", "I", "G", "Enter"},
         "S -> 0\nI -> 0\nG -> 0\nEnter -> 1\ntext: 01 01 09 01 01 09 01 01 09 52 45 47 41 52 44 53 01 01 0E 01 01 0E 00\n"},
        // Claims that type nothing: the hot key, Ctrl+Ins twice, Esc without a hint.
        {{"--dict", dict, "b", "F10", "Ctrl+Ins", "Ctrl+Ins"}, "b -> 0\nF10 -> 1\nCtrl+Ins -> 0\nCtrl+Ins -> 1\n"},
        // An entry's shortcut is left to the main window and drops the word.
        {{"--dict", dict, "b", "t", "w", "Shift+F2", "Space"}, "b -> 0\nt -> 0\nw -> 0\nShift+F2 -> 0\nSpace -> 0\n"},
        {{"--dict", dict, "n", "u", "l", "Tab"}, "n -> 0\nu -> 0\nl -> 0\nTab -> 1\ntext: 01 01 09 01 01 09 01 01 09 00\n"},
        {{"--dict", dict}, ""},
    };
    // Each case starts its own probe process, so no engine state carries from one case to the
    // next. Standard error must stay empty.
    for (const Case& c : cases) {
        std::vector<std::string> args = {"engine"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult r = probe(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

TEST(TvprobeEngine, UnknownKeysAndBadFilesFail) {
    TempDir dir;
    const std::string dict = writeDictionary(dir);
    // One unknown key fails the whole run with no output, even for the key b that came before it.
    ProcessResult r = probe({"engine", "--dict", dict, "b", "Nothing"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Unknown key: Nothing\n");

    r = probe({"engine", "--dict", dir.file("missing.tpf"), "b"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Cannot open file " + dir.file("missing.tpf") + "\n");

    writeFile(dir.file("junk.tpf"), "not a dictionary at all");
    r = probe({"engine", "--dict", dir.file("junk.tpf"), "b"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err, "");

    // Without --dict the run is wrong use, as is a --clipboard value such as maybe.
    EXPECT_EQ(probe({"engine", "b"}).exitCode, 2);
    EXPECT_EQ(probe({"engine", "--dict", dict, "--clipboard", "maybe", "b"}).exitCode, 2);
}
