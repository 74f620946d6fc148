/*
 * Tests word splitting and the interactive spell-check session against a fake checker with a fixed
 * vocabulary. NextSpellCheckWord yields one word at a time from a position and skips tags, markup,
 * addresses and tokens containing digits. SpellCheckRun walks a StringSpellCheckText and stops at
 * each unknown or repeated word, which it exposes through current(). The caller then responds with
 * ignore, change, changeAll, ignoreAll, deleteRepeated, add or undo. The fixture owns both the
 * text and the run, so each startRun replaces both.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/FakeSpellChecker.h"
#include "store/ui/SpellCheckRun.h"
#include "store/ui/SpellCheckWords.h"
#include "store/ui/StringSpellCheckText.h"
#include "store/ui/UserWordList.h"
#include "tests/support/TempDir.h"

using namespace tv;
using testing::ElementsAre;
using Kind = SpellCheckIssue::Kind;

namespace {

// The only words the fake checker accepts. Any other word, such as teh or zorp, is reported as not
// in the dictionary.
const QStringList Vocabulary = {
    "a", "and", "at", "b", "bar", "bold", "c", "call", "cat", "d", "dog", "don't", "dogs", "e", "end", "g",
    "is", "it", "john", "known", "link", "mail", "miss", "name", "now", "ok", "quoted", "report", "rock'n'roll",
    "saw", "see", "stays", "the", "them", "input", "well", "word", "x", "café", "naïve", "one", "two", "three", "four",
};

// Asks for the next word from pos and resumes at that word's end. Each result's start and end must
// select exactly its word in the text, so the offsets are checked along with the words.
QStringList wordsOf(const QString& text) {
    QStringList words;
    qsizetype pos = 0;
    while (const auto word = NextSpellCheckWord(text, pos)) {
        EXPECT_EQ(text.mid(word->start, word->end - word->start), word->word);
        words << word->word;
        pos = word->end;
    }
    return words;
}

// A reported issue cut down to the fields the tests compare. PrintTo lets gtest print it readably
// in failure messages.
struct Reported {
    Kind kind;
    QString word;
    bool operator==(const Reported&) const = default;
};

void PrintTo(const Reported& r, std::ostream* os) {
    *os << (r.kind == Kind::Repeated ? "repeated " : "unknown ") << r.word.toStdString();
}

class SpellCheckRunTest : public testing::Test {
protected:
    FakeSpellChecker checker{Vocabulary};

    // The old run is destroyed before the text it was given is replaced, so a run never outlives
    // its text. userWords may be null, meaning there is no user word list.
    SpellCheckRun& startRun(const QString& text, UserWordList* userWords = nullptr) {
        run_.reset();
        text_.emplace(text);
        run_.emplace(*text_, checker, userWords, SpellCheckTagWords());
        run_->start();
        return *run_;
    }
    SpellCheckRun& run() { return *run_; }
    StringSpellCheckText& text() { return *text_; }

    // Ignores every reported word and lists them.
    std::vector<Reported> reportAll() {
        std::vector<Reported> reported;
        // Each ignore moves the run to its next issue. The loop ends once current() is empty.
        while (const auto& issue = run_->current()) {
            reported.push_back({issue->kind, issue->word});
            run_->ignore();
        }
        return reported;
    }
    // Returns "<end>" when there is no current issue, so a finished run can be compared as a
    // single string.
    QString currentWord() const { return run_->current() ? run_->current()->word : QString("<end>"); }

private:
    std::optional<StringSpellCheckText> text_;
    std::optional<SpellCheckRun> run_;
};

} // namespace

// Each case lists, in order, the words expected from a text. Names inside {@...} are kept as
// words. HTML tags and comments are dropped, and URLs and addresses with a dotted domain vanish
// whole. Inner apostrophes join word parts, but a trailing 's or a lone trailing apostrophe is cut
// off. Any token containing a digit is skipped.
TEST(SpellCheckWords, FindsTheWordsAndSkipsTagsAddressesAndNumbers) {
    const struct {
        const char* text;
        QStringList words;
    } cases[] = {
        {"Call {@SHORTDATE} now", {"Call", "SHORTDATE", "now"}},
        {"{@INPUT name}{@rem}", {"INPUT", "name", "rem"}},
        {"<b>bold</b> <a href=\"wrod\">link</a>", {"bold", "link"}},
        {"<!-- wrod -->x <br/>", {"x"}},
        {"a < b and c>d", {"a", "b", "and", "c", "d"}},   // < before a blank starts no tag
        {"x <b unclosed", {"x", "b", "unclosed"}},
        {"see http://exampel.com/pth?q=wrod ok", {"see", "ok"}},
        {"www.exampel.org and HTTPS://x.y/z", {"and"}},
        {"mail jon.doe+x@mail.exampel.com. now", {"mail", "now"}},
        {"foo@bar stays", {"foo", "bar", "stays"}},       // no dotted domain
        {"don't John's dogs' 'quoted' \u2019tis rock\u2019n\u2019roll", {"don't", "John", "dogs", "quoted", "tis", "rock\u2019n\u2019roll"}},
        {"JOHN'S it\u2019s", {"JOHN", "it"}},
        {"abc123 42 R2D2 3rd word", {"word"}},
        {"well-known e.g. x", {"well", "known", "e", "g", "x"}},
        {"caf\u00e9 na\u00efve", {"caf\u00e9", "na\u00efve"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wordsOf(QString::fromUtf8(c.text)), c.words) << c.text;
    }
}

// Only Teh and the second the are reported; the tag, markup, URL, address, contractions,
// possessives and curly-quoted word all pass. The checker must never even be asked about the URL's
// misspelling or the tag name.
TEST_F(SpellCheckRunTest, ReportsOnlyTheMisspellingAndTheDoubledWord) {
    startRun(QString::fromUtf8("Teh report {@SHORTDATE} <b>is</b> at http://exampel.com/wrod, mail "
                               "jon@exampel.org; don't miss John's dogs' \u2019quoted\u2019 the the end."));
    EXPECT_THAT(reportAll(), ElementsAre(Reported{Kind::NotInDictionary, "Teh"}, Reported{Kind::Repeated, "the"}));
    EXPECT_FALSE(checker.checkedWords().contains("exampel"));
    EXPECT_FALSE(checker.checkedWords().contains("SHORTDATE"));
}

// A repeat is the same word, ignoring case, with only spaces, tabs or no-break spaces between. A
// newline, punctuation, a tag or a different word between them breaks the pair. Every word here is
// in the vocabulary, so current() having a value means a repeat was found.
TEST_F(SpellCheckRunTest, RepeatedMeansTheSameWordWithOnlyBlanksBetween) {
    const struct {
        const char* text;
        bool repeated;
    } cases[] = {
        {"the the", true},  {"The THE", true},     {"the \t the", true}, {"the\u00a0the", true},
        {"the\nthe", false}, {"the, the", false},  {"the {@REM} the", false}, {"the them", false},
    };
    for (const auto& c : cases) {
        startRun(QString::fromUtf8(c.text));
        EXPECT_EQ(run().current().has_value(), c.repeated) << c.text;
    }
}

// Each tag word appears once inside {@...} and once as plain lower-case text, and none of them
// reaches the checker. The run's ignore list starts out as exactly the tag words.
TEST_F(SpellCheckRunTest, TagWordsAreIgnoredInAnyCase) {
    QString text;
    for (const QString& word : SpellCheckTagWords()) text += "{@" + word + "} " + word.toLower() + " ";
    text += "{@ShortDate}";
    startRun(text);
    EXPECT_TRUE(run().finished());
    EXPECT_TRUE(checker.checkedWords().isEmpty());
    EXPECT_EQ(run().ignoreList(), SpellCheckTagWords());
    EXPECT_EQ(run().wordCount(), 31);
}

// change replaces only the current occurrence. changeAll also replaces every later occurrence with
// the same spelling, and the match is case-sensitive, so Teh survives. ignoreAll skips later
// matches regardless of case and appends the word to the ignore list.
TEST_F(SpellCheckRunTest, ChangeChangeAllAndIgnoreAllOverSeveralOccurrences) {
    startRun("teh cat saw teh dog, teh end. Teh zorp and zorp, ZORP");
    run().change("the");                       // this one only
    EXPECT_EQ(text().text(), "the cat saw teh dog, teh end. Teh zorp and zorp, ZORP");
    EXPECT_EQ(currentWord(), "teh");
    run().changeAll("the");                    // this and every later "teh"
    EXPECT_EQ(text().text(), "the cat saw the dog, the end. Teh zorp and zorp, ZORP");
    EXPECT_EQ(currentWord(), "Teh");           // another spelling is another word
    run().ignore();
    EXPECT_EQ(currentWord(), "zorp");
    run().ignoreAll();                         // matched without regard to case
    EXPECT_TRUE(run().finished());
    EXPECT_EQ(run().ignoreList().last(), "zorp");
}

// A replacement is checked again before the run moves on. hte is therefore reported again, and in
// a two-word replacement the unknown second word dgo is reported. The text grows to "the dog cat".
TEST_F(SpellCheckRunTest, AReplacementIsCheckedAgain) {
    startRun("teh cat");
    run().change("hte");
    EXPECT_EQ(currentWord(), "hte");
    run().change("the dgo");
    EXPECT_EQ(currentWord(), "dgo");
    run().change("dog");
    EXPECT_TRUE(run().finished());
    EXPECT_EQ(text().text(), "the dog cat");
}

// The two changeAll calls make teh and hte each change into the other. A replaced word can still
// be reported as unknown, but it is not passed back through the changeAll rules. That is why the
// text settles instead of flipping back and forth.
TEST_F(SpellCheckRunTest, ChangeAllDoesNotChaseItsOwnReplacements) {
    startRun("teh, hte, teh, hte");
    run().changeAll("hte");
    EXPECT_EQ(currentWord(), "hte");
    run().changeAll("teh");   // each word now changes into the other
    EXPECT_EQ(currentWord(), "teh");
    run().ignore();
    EXPECT_EQ(text().text(), "teh, teh, teh, hte");
    EXPECT_EQ(currentWord(), "teh");
}

// 21 changes are made but only UndoSteps are kept, and the 20 undos empty the history. The first
// change therefore stays: one "the" at the start, with every later occurrence back to teh.
// wordCount falls to 2 because undo also restores the count, here to the two words checked before
// the second teh.
TEST_F(SpellCheckRunTest, UndoKeepsTheLastTwentySteps) {
    QString original;
    for (int i = 0; i < 22; ++i) original += "teh and ";
    startRun(original);
    for (int i = 0; i < 21; ++i) run().change("the");
    EXPECT_EQ(run().undoSteps(), SpellCheckRun::UndoSteps);
    for (int i = 0; i < 20; ++i) run().undo();
    EXPECT_FALSE(run().canUndo());
    EXPECT_EQ(text().text(), "the and " + original.mid(8));
    EXPECT_EQ(currentWord(), "teh");
    EXPECT_EQ(run().wordCount(), 2);   // "the", "and"
}

// Undo restores the whole state of a step: the text, the ignore list, the current issue and the
// word count. Undoing changeAll also reverts the later teh it changed. Afterwards, changeAll to
// the same spelling makes the run ignore teh instead of changing it.
TEST_F(SpellCheckRunTest, UndoRestoresTextListsAndCount) {
    startRun("one teh two zorp and zorp three three four teh");
    run().change("the");
    run().undo();
    EXPECT_EQ(text().text(), "one teh two zorp and zorp three three four teh");
    EXPECT_EQ(currentWord(), "teh");
    EXPECT_EQ(run().wordCount(), 1);

    run().changeAll("the");
    EXPECT_EQ(currentWord(), "zorp");
    run().ignoreAll();
    EXPECT_EQ(currentWord(), "three");         // the repeat
    run().deleteRepeated();
    EXPECT_TRUE(run().finished());
    EXPECT_EQ(text().text(), "one the two zorp and zorp three four the");

    run().undo();                              // the deletion
    EXPECT_EQ(text().text(), "one the two zorp and zorp three three four the");
    EXPECT_EQ(run().current()->kind, Kind::Repeated);
    run().undo();                              // Ignore All
    EXPECT_EQ(currentWord(), "zorp");
    EXPECT_FALSE(run().ignoreList().contains("zorp"));
    run().undo();                              // Change All, with the change it made further on
    EXPECT_EQ(text().text(), "one teh two zorp and zorp three three four teh");
    EXPECT_EQ(currentWord(), "teh");
    EXPECT_EQ(run().wordCount(), 1);
    run().changeAll("teh");                    // now the same word: ignored from here on
    EXPECT_EQ(currentWord(), "zorp");
}

TEST_F(SpellCheckRunTest, CountsTheWordsChecked) {
    startRun("one zz two two three 42 http://x.org four.");
    // The two-word replacement counts as two words, so "one", "a", "b" and the first "two" make 4,
    // with the second "two" current. The deleted repeat still counts and "42" and the URL never
    // do, giving 7.
    run().change("a b");      // counts as the two words it holds
    EXPECT_EQ(run().wordCount(), 4);
    EXPECT_EQ(currentWord(), "two");
    run().deleteRepeated();
    EXPECT_TRUE(run().finished());
    EXPECT_EQ(run().wordCount(), 7);   // one a b two two three four
    EXPECT_EQ(text().text(), "one a b two three 42 http://x.org four.");
}

// Edits made to the text between steps shift the run's positions. An insert before the issue still
// lets change hit the right word. An edit to the reported word itself makes change do nothing, and
// the run checks again from that spot, reporting tex. A stored undo range also moves with later
// edits, so undo after removing "cat " lands on tex again.
TEST_F(SpellCheckRunTest, FollowsEditsMadeWhileItWaits) {
    startRun("cat teh dog");
    text().edit(0, 0, "big ");                 // before the reported word
    run().change("the");
    EXPECT_EQ(text().text(), "big cat the dog");

    startRun("cat teh dog teh");
    text().edit(4, 3, "tex");                  // the reported word itself
    run().change("the");
    EXPECT_EQ(text().text(), "cat tex dog teh");   // not changed: checked again from there
    EXPECT_EQ(currentWord(), "tex");
    run().ignore();
    text().edit(0, 4, "");                     // the undo step's range moves along
    run().undo();
    EXPECT_EQ(currentWord(), "tex");
    run().ignore();
    EXPECT_EQ(currentWord(), "teh");
    run().change("the");
    EXPECT_EQ(text().text(), "tex dog the");
}

// tehh is dropped because it is in the user list, and the Omega entry is dropped because it cannot
// be written in Windows-1252. The rest keep their order and are cut at MaxSuggestions: the, thé,
// then t0 to t47, which makes 50 in all.
TEST_F(SpellCheckRunTest, SuggestsAtMostFiftyFromTheMainDictionaryInCp1252) {
    tv::test::TempDir dir;
    tv::test::writeFile(dir.file("user.udt"), "tehh\n");
    UserWordList userWords(dir.file("user.udt"), {});
    QStringList offered = {"tehh", "\u03a9the", "the", "th\u00e9"};
    for (int i = 0; i < 60; ++i) offered << QString("t%1").arg(i);
    checker.setSuggestions("teh", offered);
    startRun("teh", &userWords);
    const QStringList suggestions = run().current()->suggestions;
    ASSERT_EQ(suggestions.size(), SpellCheckRun::MaxSuggestions);
    EXPECT_EQ(suggestions.mid(0, 3), QStringList({"the", "th\u00e9", "t0"}));
    EXPECT_EQ(suggestions.last(), "t47");
}

// add accepts the current word into the checker and appends it to the user-list file with CRLF
// line endings. Only the part before the possessive is added, and its later occurrence is no
// longer reported.
TEST_F(SpellCheckRunTest, AddTakesTheWordIntoTheDictionaryAndTheUserList) {
    tv::test::TempDir dir;
    UserWordList userWords(dir.file("user.udt"), {});
    startRun(QString::fromUtf8("Tavelkorn\u2019s zorp Tavelkorn"), &userWords);
    EXPECT_EQ(currentWord(), "Tavelkorn");
    EXPECT_EQ(run().add(), std::nullopt);
    EXPECT_EQ(currentWord(), "zorp");
    EXPECT_EQ(tv::test::readFile(dir.file("user.udt")), "Tavelkorn\r\n");

    // When the file cannot be written, add returns an error naming the path. The word is still
    // kept in the list and in the checker, so the run moves on to the repeat.
    UserWordList unwritable(dir.file("missing/user.udt"), {});
    startRun("zorp zorp", &unwritable);
    const auto error = run().add();
    ASSERT_TRUE(error.has_value());
    EXPECT_THAT(*error, testing::HasSubstr("missing/user.udt"));
    EXPECT_TRUE(unwritable.contains("zorp"));
    EXPECT_EQ(run().current()->kind, Kind::Repeated);   // the word is accepted all the same
    EXPECT_EQ(checker.addedWords(), QStringList({"Tavelkorn", "zorp"}));
}
