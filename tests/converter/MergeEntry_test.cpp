/*
 * Tests how the converter merges source entries into a destination dictionary. It covers which of
 * several equal keywords ends up stored, how Append Only changes that, and how the appended,
 * updated and not-transferred counts follow each decision. Some tests use an unattended run over
 * real files. Others call MergeEntry on a TestRun directly; these merges reach FDestList only
 * after FlushMerges. A randomized test compares the queued result with a model that merges each
 * entry at once with IndexOfKeyword, Add and Remove. The last test checks how a zero byte ends a
 * keyword in each text reader.
 */
#include <gtest/gtest.h>

#include <random>

#include "tests/converter/ConverterFixtures.h"
#include "tests/support/TempDir.h"

using namespace tv;
using namespace tv::test;

namespace {

// Three spellings of one keyword in different case. Merged in order, the first is appended and the
// next two update it, so the counts are 1, 2, 0 and the text ends as "third".
const std::vector<std::pair<std::string, std::string>> kThreeCases = {{"Abc", "first"}, {"abc", "second"}, {"ABC", "third"}};

// Builds a dictionary item with only the keyword and the text set.
std::unique_ptr<TDictionaryItem> entry(const std::string& keyword, const std::string& text) {
    auto item = std::make_unique<TDictionaryItem>();
    item->SetKeyword(keyword);
    item->SetText(text);
    return item;
}

} // namespace

TEST(MergeEntry, ANewDestinationKeepsTheLastOfEqualKeywords) {
    TempDir dir;
    writeFile(dir.file("abc.tvf"), oldDictionary(kThreeCases));
    // The destination does not exist yet, so the later equal keywords in the source update the
    // entry appended just before.
    UnattendedRun r({"/FILETYPE=1", dir.file("abc.tvf"), dir.file("abc.tpf")});
    EXPECT_EQ(r.ui.exitStatus, 0);
    EXPECT_EQ(r.ui.out, "1 entries were appended\n2 entries were updated\n0 entries were not transferred\n");
    EXPECT_EQ(r.run.counts(), (std::vector<int>{1, 2, 0}));
    const Dictionary d = loadDictionary(dir.file("abc.tpf"));
    ASSERT_EQ(d.entries.size(), 1u);
    // The stored keyword is the lower-case form.
    EXPECT_EQ(d.entries[0].keyword, "abc");
    EXPECT_EQ(d.entries[0].text, "third");
}

TEST(MergeEntry, AnExistingDestinationMergesUnattendedByTheAppendOnlyOption) {
    struct Case {
        std::vector<std::string> options;
        std::vector<int> counts;
        std::string abcText;
    };
    // Without /APPENDONLY, the three spellings all update the existing abc, giving 3 updates. With
    // it, in either letter case, they are not transferred and abc keeps its text. "new" is
    // appended in every case.
    for (const Case& c : {Case{{}, {1, 3, 0}, "third"}, Case{{"/APPENDONLY"}, {1, 0, 3}, "kept"},
                          Case{{"/appendonly"}, {1, 0, 3}, "kept"}}) {
        TempDir dir;
        writeDictionary(dir.file("dest.tpf"), {{"abc", "d", "kept", 0x2041, 0x0001}, {"zed", "", "z", 0, 0x8000}});
        auto source = kThreeCases;
        source.emplace_back("new", "n");
        writeFile(dir.file("abc.tvf"), oldDictionary(source));
        std::vector<std::string> params = c.options;
        params.insert(params.end(), {"/FILETYPE=1", dir.file("abc.tvf"), dir.file("dest.tpf")});
        UnattendedRun r(params);   // no dialog is scripted: none may come
        EXPECT_EQ(r.ui.exitStatus, 0) << r.ui.err;
        EXPECT_EQ(r.run.counts(), c.counts);

        const Dictionary d = loadDictionary(dir.file("dest.tpf"));
        EXPECT_EQ(d.infoLines[0], "Mine");   // a merge keeps the destination's header
        EXPECT_EQ(d.fileName, "dest.tpf");
        EXPECT_TRUE(d.locked);
        ASSERT_EQ(d.entries.size(), 3u);
        EXPECT_EQ(d.entries[0].keyword, "abc");
        EXPECT_EQ(d.entries[0].text, c.abcText);
        EXPECT_EQ(d.entries[1].keyword, "new");
        // The destination's own entries lose their lock bit only; other flags stay.
        EXPECT_EQ(d.entries[2], (Entry{"zed", "", "z", 0, 0x8001}));
    }
}

TEST(MergeEntry, CutsAKeywordOver255BytesAndNormalisesItAgain) {
    ScriptedConverterUi ui;
    TestRun run(ui);
    run.FMergeMode = OverwriteOpt;
    // This is 254 characters, so a cut at 255 bytes keeps exactly one character of whatever
    // follows.
    const std::string first(254, 'k');
    // Cut to 255 bytes, this is the 254 k's plus a space. Normalising trims the space, leaving
    // only the k's.
    run.MergeEntry(entry(first + " tail beyond the cut" + std::string(40, 'x'), "one"));
    // Cut to 255 bytes, this keeps one Y. Normalising lowercases it, so the entry sorts after the
    // first one.
    run.MergeEntry(entry(first + std::string(300, 'Y'), "two"));
    run.FlushMerges();
    ASSERT_EQ(run.FDestList.Count(), 2);
    EXPECT_EQ(run.FDestList.GetKeyword(0), first);
    EXPECT_EQ(run.FDestList.GetKeyword(1), first + "y");
    // The cut one is found again by its stored form.
    run.MergeEntry(entry(first + " " + std::string(300, 'z'), "three"));
    run.FlushMerges();
    // The first flush gives two appends, and the third entry gives one update.
    EXPECT_EQ(run.counts(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(run.FDestList.GetItem(0)->GetText(), "three");
}

// TotalChars has to follow each replacement. The text of "a" is replaced by a longer one, so a
// list built fresh from the final entries supplies the value to compare.
TEST(MergeEntry, KeepsTotalCharsExactThroughUpdates) {
    ScriptedConverterUi ui;
    TestRun run(ui);
    run.FMergeMode = UpdateOpt;
    run.MergeEntry(entry("a", "short"));
    run.MergeEntry(entry("b", "bee"));
    run.MergeEntry(entry("A", "a much longer text"));
    // A keyword of only spaces normalises to empty. It is dropped without being counted, which is
    // why the counts stay at 2, 1, 0.
    run.MergeEntry(entry("   ", "an empty keyword is dropped"));
    run.FlushMerges();
    EXPECT_EQ(run.counts(), (std::vector<int>{2, 1, 0}));

    TDictionaryList expected;
    for (auto [k, t] : {std::pair{"a", "a much longer text"}, std::pair{"b", "bee"}}) {
        auto item = entry(k, t);
        expected.Add(item);
    }
    EXPECT_EQ(run.FDestList.TotalChars(), expected.TotalChars());
    EXPECT_EQ(run.FDestList.Count(), 2);
}

// The queued merge in keyword order ends exactly as merging each entry at once in the order
// given: IndexOfKeyword, then Add, or (Append Only) nothing, or Remove and Add.
TEST(MergeEntry, EndsAsMergingEachEntryInTurn) {
    // With a fixed seed the same keywords come on every run, so a failure reproduces.
    std::mt19937 random(4242);
    const char* variants[] = {"Key", "key", "KEY", " key ", "kEy"};
    for (TMergeMode mode : {AppendOpt, UpdateOpt, OverwriteOpt}) {
        ScriptedConverterUi ui;
        TestRun run(ui);
        run.FMergeMode = mode;
        TDictionaryList model;
        std::vector<int> modelCounts{0, 0, 0};
        // Both lists start with the same 40 entries, k0, k7, ..., k273. Some random keywords
        // therefore hit entries the destination already held.
        for (int i = 0; i < 40; ++i) {   // the destination's own entries
            auto mine = entry("k" + std::to_string(i * 7), "dest");
            auto theirs = entry("k" + std::to_string(i * 7), "dest");
            run.FDestList.Add(mine);
            model.Add(theirs);
        }
        for (int i = 0; i < 3000; ++i) {
            // Mostly k0 to k399. One time in four it is a spelling of "key" in another case or
            // with spaces around it, followed by 0 to 29, so equal keywords arrive spelled
            // differently.
            std::string keyword = "k" + std::to_string(random() % 400);
            if (random() % 4 == 0) keyword = std::string(variants[random() % 5]) + std::to_string(random() % 30);
            const std::string text = "t" + std::to_string(i);
            run.MergeEntry(entry(keyword, text));
            auto item = entry(keyword, text);
            // The model merges at once. A miss appends. A hit counts as not transferred under
            // Append Only, and otherwise replaces the found item.
            const int found = model.IndexOfKeyword(keyword);
            if (found < 0) {
                ++modelCounts[0];
                model.Add(item);
            } else if (mode == AppendOpt) {
                ++modelCounts[2];
            } else {
                // The found item is removed before the new one is added, so the model never holds
                // two items for one keyword.
                model.Remove(model.GetItem(found));
                ++modelCounts[1];
                model.Add(item);
            }
        }
        run.FlushMerges();
        EXPECT_EQ(run.counts(), modelCounts) << mode;
        ASSERT_EQ(run.FDestList.Count(), model.Count());
        EXPECT_EQ(run.FDestList.TotalChars(), model.TotalChars());
        for (int i = 0; i < model.Count(); ++i) {
            ASSERT_EQ(run.FDestList.GetKeyword(i), model.GetKeyword(i));
            ASSERT_EQ(run.FDestList.GetItem(i)->GetText(), model.GetItem(i)->GetText()) << model.GetKeyword(i);
        }
    }
}

// The text readers keep a zero byte as an ordinary character; in a keyword it ends the keyword,
// as the written dictionary reads it back, so the counts tell what the file holds.
TEST(MergeEntry, AZeroByteEndsAKeywordAsTheWrittenDictionaryReadsIt) {
    struct Case {
        int type;
        std::string source;
    };
    // The zero byte is the third of the four bytes, so a keyword read up to it is "ab". Building
    // the string with an explicit length keeps the "x" after it.
    const std::string zeroKeyword("ab\0x", 4);
    // Each source gives the zero-byte keyword first, with text "two", and then "ab" with "one".
    // Each uses the layout of its type: 5 quoted pairs, 6 a padded column with CR line ends, 7 "+
    // k=t" lines, 8 <ITEM NAME> blocks.
    const Case cases[] = {
        {5, "\"" + zeroKeyword + "\", \"two\"\n\"ab\", \"one\"\n"},
        {6, zeroKeyword + std::string(8, ' ') + "two\rab" + std::string(10, ' ') + "one\r"},
        {7, "+ " + zeroKeyword + "=two\n+ ab=one\n"},
        {8, "<ITEM NAME>" + zeroKeyword + "\ntwo\n<ITEM NAME>ab\none\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TempDir dir;
        writeFile(dir.file("source.txt"), c.source);
        UnattendedRun r({"/FILETYPE=" + std::to_string(c.type), dir.file("source.txt"), dir.file("dest.tpf")});
        EXPECT_EQ(r.ui.exitStatus, 0) << r.ui.err;
        // One append and one update: the second keyword "ab" matched the stored form of the first,
        // and its text "one" replaced "two".
        EXPECT_EQ(r.ui.out, "1 entries were appended\n1 entries were updated\n0 entries were not transferred\n");
        const Dictionary d = loadDictionary(dir.file("dest.tpf"));
        ASSERT_EQ(d.entries.size(), 1u);
        EXPECT_EQ(d.entries[0].keyword, "ab");
        EXPECT_EQ(d.entries[0].text, "one");
    }
}
