/*
 * Drives AutoReplaceEngine key by key through EngineRig, which fills a real dictionary, wires up
 * the shortcut table, the request layer and the fakes, and then acts as the keyboard layer and
 * main window would. For each key the rig either takes the replacement text and frame streams when
 * the engine claims the key, or reports the typed character and runs the hint step. After every
 * key it logs and runs the requests the engine has posted. The KeyScripts table checks the string
 * of decide results, the log of replacements and requests, and the word buffer for many key
 * sequences. The remaining tests cover the word and history limits, extra word characters, the
 * hint box, late claims, memo input fields, the transfer-done script and the dictionary captions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/AutoReplaceEngine.h"
#include "engine/EngineRequests.h"
#include "engine/OptionBits.h"
#include "platform/KeyCharacters.h"
#include "platform/MemoryClipboard.h"
#include "tests/engine/EngineFakes.h"

using namespace tv;
using namespace tv::test;

namespace {

// The description defaults to empty and the shortcut to 0, so most entries in the table give only
// a keyword and its expansion.
struct Entry {
    Entry(std::string keyword, std::string text, std::string description = {}, TShortCut shortcut = 0)
        : keyword(std::move(keyword)), text(std::move(text)), description(std::move(description)), shortcut(shortcut) {}
    std::string keyword;
    std::string text;
    std::string description;
    TShortCut shortcut;
};

// bar, base, basic and bat share a prefix for the comma-selection scripts, nul expands to an empty
// text, "no." has punctuation inside its keyword, and sig carries a shortcut.
const std::vector<Entry>& commonEntries() {
    static const std::vector<Entry> entries = {
        {"btw", "by the way", "Abbreviation"},
        {"tv", "TV set"},
        {"bar", "1bar"},
        {"base", "2base"},
        {"basic", "3basic"},
        {"bat", "4bat"},
        {"nul", ""},
        {"all", "everything"},
        {"no.", "number"},
        {"sig", "Regards", "", 0x2071},   // Shift+F2
    };
    return entries;
}

// A frame stream as the log shows it: its text without the zero; a run of backspace tags as
// BKSP*n.
std::string frameText(const MemoryStream& stream) {
    // Strips at most one trailing zero, then counts how many back-to-back BKSP tags the text
    // starts with; only a text made entirely of those tags is shortened, so "{@KEY BKSP}{@KEY
    // BKSP}" logs as BKSP*2 while "{@KEY BKSP}x" is logged unchanged.
    std::string text = stream.data();
    if (!text.empty() && text.back() == '\0') text.pop_back();
    static const std::string tag = "{@KEY BKSP}";
    int tags = 0;
    while (text.size() >= tag.size() * (tags + 1) && text.compare(tag.size() * tags, tag.size(), tag) == 0) ++tags;
    if (tags > 0 && text.size() == tag.size() * tags) return "BKSP*" + std::to_string(tags);
    return text;
}

// A fresh engine over a real dictionary and the main window's answers, driven key by key as the
// keyboard layer does: decide; then act, or the character typed and the hint step.
class EngineRig {
public:
    // The construction order matters: the entries go into the dictionary before the shortcut table
    // is built on it, the requests need that table, and the engine needs the requests; the
    // settings are applied before AutoReplaceInit, and the options after it.
    explicit EngineRig(const std::vector<Entry>& entries = commonEntries(), uint16_t options = ropt::Defaults,
                       EngineSettings settings = {})
        : keyCharacters_(usKeyboardLayout()) {
        for (const Entry& e : entries) {
            auto item = std::make_unique<TDictionaryItem>();
            item->SetKeyword(e.keyword);
            item->SetText(e.text);
            item->SetDescription(e.description);
            item->SetShortCut(e.shortcut);
            dictionary.Add(item);
        }
        shortcuts = std::make_unique<DictionaryShortcutTable>(dictionary, settings.hotKey);
        requests = std::make_unique<EngineRequests>(dictionary, window, *shortcuts, clipboard);
        requests->SetSuggestionWindow(&suggestions);
        engine = std::make_unique<AutoReplaceEngine>(*requests, hintBox, suggestions);
        engine->SetSettings(settings);
        engine->AutoReplaceInit(usKeyboardLayout());
        engine->AutoReplaceSetOptions(options);
    }

    // Keys separated by blanks: one character (typed by its key on the US layout) or a key name;
    // "@N" makes window N the calling window from then on. Returns the decide results.
    std::string run(const std::string& keys) {
        // A token such as "@2" only changes the fake's calling window and adds no digit, so the
        // returned string has one digit per key; for example "a b Space @2 BkSp" gives "0000".
        std::istringstream tokens(keys);
        std::string token, decides;
        while (tokens >> token) {
            if (token[0] == '@' && token.size() > 1) {
                window.callingWindow = std::stoull(token.substr(1));
                continue;
            }
            decides += static_cast<char>('0' + press(parseKey(token)));
        }
        return decides;
    }

    // Decide result 1 means the engine claimed the key, so the rig runs the act step and does not
    // report a character; otherwise keys with no character, such as Caps or NumLock, skip
    // AutoReplaceCharTyped but still get the hint step.
    int press(TShortCut key) {
        const uint8_t virtualKey = ShortcutKey(key);
        const int decide =
            engine->AutoReplaceKeyDown(virtualKey, (key & scShift) != 0, (key & scCtrl) != 0, (key & scAlt) != 0);
        if (decide == 1) {
            act();
        } else {
            const int c = keyCharacters_.characterOf(virtualKey, key & scModifiers);
            if (c >= 0) engine->AutoReplaceCharTyped(static_cast<uint8_t>(c));
            engine->AutoReplaceShowHint();
        }
        // The add-entry request logs as "0x40B" and any other request logs as "0x40C/" followed by
        // its wParam; a request without text is shown as "(clipboard)". The requests are then run
        // so the next key starts with none pending.
        for (const PostedRequest& request : requests->PostedRequests()) {
            log += request.message == WM_ENGINEADDENTRY ? "0x40B" : "0x40C/" + std::to_string(request.wParam);
            log += request.text ? "[" + *request.text + "] " : "(clipboard) ";
        }
        requests->RunPostedRequests();
        return decide;
    }

    // A key the engine claims but whose answer came too late for the keyboard layer: the key
    // reached the target, and the layer reports it as typed. Returns the decide result.
    int pressTooLate(const std::string& token) {
        // Unlike press, this never runs the act step even when the engine claims the key, always
        // reports the character as typed, and leaves posted requests alone.
        const TShortCut key = parseKey(token);
        const uint8_t virtualKey = ShortcutKey(key);
        const int decide =
            engine->AutoReplaceKeyDown(virtualKey, (key & scShift) != 0, (key & scCtrl) != 0, (key & scAlt) != 0);
        const int c = keyCharacters_.characterOf(virtualKey, key & scModifiers);
        if (c >= 0) engine->AutoReplaceCharTyped(static_cast<uint8_t>(c));
        engine->AutoReplaceShowHint();
        return decide;
    }

    static TShortCut parseKey(const std::string& token) {
        // A single character must exist on the US layout, since value() throws on an empty
        // optional; an unknown key name fails the expectation but still returns 0.
        if (token.size() == 1) return CharacterToShortcut(static_cast<uint8_t>(token[0]), usKeyboardLayout()).value();
        const TShortCut key = KeyNameToShortcut(token, usKeyboardLayout());
        EXPECT_NE(key, 0) << token;
        return key;
    }

    TDictionaryList dictionary;
    RecordingWindowSide window;
    MemoryClipboard clipboard;
    HeadlessHintBox hintBox;
    FakeSuggestionWindow suggestions;
    std::unique_ptr<DictionaryShortcutTable> shortcuts;
    std::unique_ptr<EngineRequests> requests;
    std::unique_ptr<AutoReplaceEngine> engine;
    std::string log;
    // Filled only by act, and kept raw with their zero bytes, for the test that checks the exact
    // stream contents.
    std::string lastPrefix, lastSuffix;   // the frame streams of the last replacement, as they were

private:
    // The act step; a replacement is then typed as the main window would, which takes the frame
    // and ends with the engine's end-of-transfer step.
    void act() {
        std::string text;
        // Any answer other than 2 is not a replacement and leaves both the log and the streams
        // untouched.
        if (engine->AutoReplaceGetText(text) != 2) return;
        lastPrefix = requests->PrefixStream().data();
        lastSuffix = requests->SuffixStream().data();
        const auto lead = requests->LeadChar();
        log += "T[" + text + "] P[" + frameText(requests->PrefixStream()) + "] S[" +
               frameText(requests->SuffixStream()) + "] L[" + (lead ? std::string(1, *lead) : "") + "] ";
        // The frames and the leading character are cleared before AutoReplaceTransferDone, as the
        // main window consumes them while it types the replacement.
        requests->PrefixStream().clear();
        requests->SuffixStream().clear();
        requests->ClearLeadChar();
        engine->AutoReplaceTransferDone();
    }

    KeyCharacters keyCharacters_;
};

// decides holds one digit per key token; options and suggestionSlots default so most scripts give
// only a name, the keys, decides, log and word.
struct KeyScript {
    const char* name;
    std::string keys;
    std::string decides;
    std::string log;        // replacements and posted requests, in order
    std::string word;       // the word buffer afterwards
    uint16_t options = ropt::Defaults;
    std::map<TShortCut, std::string> suggestionSlots = {};
};

constexpr TShortCut kF1 = 0x70;

} // namespace

// Worked example: "b t w Space" gives "0001": the typed b stays as the leading character L[b], so
// only t and w are removed (BKSP*2) and the text is "y the way". "b a s , , Space" deletes all
// five typed characters and inserts the first entry starting with "bas", which is 2base.
TEST(AutoReplaceEngine, KeyScripts) {
    const uint16_t alwaysShow = ropt::Defaults | ropt::AutoReplaceAlwaysShow;
    const KeyScript scripts[] = {
        {"keyword and Space: the typed first letter stays", "b t w Space", "0001",
         "T[y the way] P[BKSP*2] S[{@KEY Space}] L[b] ", ""},
        {"keyword and a full stop: typed after, no suffix", "b t w .", "0001", "T[y the way.] P[BKSP*2] S[] L[b] ", "."},
        {"Enter is typed again as a key tag", "b t w Enter", "0001", "T[y the way] P[BKSP*2] S[{@KEY Enter}] L[b] ", ""},
        {"Tab is not typed again", "b t w Tab", "0001", "T[y the way] P[BKSP*2] S[] L[b] ", ""},
        {"Shift+Enter with its option: not typed again", "b t w Shift+Enter", "0001", "T[y the way] P[BKSP*2] S[] L[b] ",
         "", ropt::Defaults | ropt::UseShiftEnter},
        {"Shift+Enter without its option drops the word", "b t w Shift+Enter Space", "00000", "", ""},
        {"capital first letter", "B t w Space", "0001", "T[y the way] P[BKSP*2] S[{@KEY Space}] L[B] ", ""},
        {"all capitals", "B T W Space", "0001", "T[Y THE WAY] P[BKSP*2] S[{@KEY Space}] L[B] ", ""},
        {"capitals the expansion has at the same places", "T V Space", "001", "T[V set] P[BKSP*1] S[{@KEY Space}] L[T] ", ""},
        {"a parenthesis before the keyword stays", "( b t w Space", "00001",
         "T[y the way] P[BKSP*2] S[{@KEY Space}] L[b] ", ""},
        {"two commas: the first entry starting with the word", "b a s , , Space", "000001",
         "T[2base] P[BKSP*5] S[{@KEY Space}] L[] ", ""},
        {"three commas: the entry after it", "b a s , , , Space", "0000001", "T[3basic] P[BKSP*6] S[{@KEY Space}] L[] ", ""},
        {"two commas after a parenthesis", "( b a s , , Space", "0000001", "T[2base] P[BKSP*5] S[{@KEY Space}] L[] ", ""},
        {"one comma after a keyword is typed again", "b a t , Space", "00001", "T[4bat,] P[BKSP*4] S[{@KEY Space}] L[] ", ""},
        {"a word character after punctuation in the word", "n o . 5", "0001", "T[umber5] P[BKSP*2] S[] L[n] ", "5"},
        {"an empty expansion leaves no leading character", "n u l Space", "0001", "T[] P[BKSP*3] S[{@KEY Space}] L[] ", ""},
        {"Ctrl+Space types a plain space", "b t w Ctrl+Space", "0001", "T[{@KEY SPACE}] P[] S[] L[] ", ""},
        {"Ctrl+Ins once drops the word", "b t w Ctrl+Ins Space", "00000", "", ""},
        {"Ctrl+Ins twice asks for the clipboard's word", "b t w Ctrl+Ins Ctrl+Ins", "00001", "0x40B(clipboard) ", ""},
        {"Alt+Ins with a short word", "h i Alt+Ins", "001", "0x40B[] ", ""},
        {"Alt+Ins with a long word", "h e l l o Alt+Ins", "000001", "0x40B[hello] ", ""},
        {"the hot key hands the word to the keyword box", "b t w F10", "0001", "0x40C/1[btw] ", ""},
        {"Esc while the hint shows drops the word", "b t w Esc Space", "00010", "", ""},
        {"an entry's shortcut drops the word", "b t w Shift+F2 Space", "00000", "", ""},
        {"Backspace on an empty word takes the last one back", "a b Space BkSp", "0000", "", "ab"},
        {"another window drops the word and the history", "a b Space @2 BkSp", "0000", "", ""},
        {"Caps Lock and Num Lock leave the word alone", "b Caps t NumLock w Space", "000001",
         "T[y the way] P[BKSP*2] S[{@KEY Space}] L[b] ", ""},
        {"a double letter with its character reported between", "a l l Space", "0001",
         "T[everything] P[BKSP*3] S[{@KEY Space}] L[] ", ""},
        {"a suggestion key expands its entry", "( b F1", "001", "T[y the way] P[] S[] L[b] ", "", alwaysShow,
         {{kF1, "btw"}}},
        {"a suggestion key for an empty expansion with nothing to remove", "( F1", "01", "T[] P[] S[] L[] ", "",
         alwaysShow, {{kF1, "nul"}}},
        {"an empty suggestion slot is not claimed", "b t F1", "000", "", "bt", alwaysShow, {{kF1 + 1, "btw"}}},
        {"auto-replace off", "b t w Space", "0000", "", "", ropt::Defaults & ~ropt::AutoReplace},
    };
    // Each script gets a fresh rig, so no word buffer or history leaks from one script into the
    // next.
    for (const KeyScript& s : scripts) {
        SCOPED_TRACE(s.name);
        EngineRig rig(commonEntries(), s.options);
        rig.suggestions.slotKeywords = s.suggestionSlots;
        EXPECT_EQ(rig.run(s.keys), s.decides);
        EXPECT_EQ(rig.log, s.log);
        EXPECT_EQ(rig.engine->WordBuffer(), s.word);
    }
}

TEST(AutoReplaceEngine, FrameStreamsAreZeroEndedTexts) {
    EngineRig rig;
    rig.run("b t w Space");
    // The explicit lengths keep the zero bytes inside the expected strings: 22 characters of tags
    // plus the zero make 23, and 12 plus the zero make 13.
    EXPECT_EQ(rig.lastPrefix, std::string("{@KEY BKSP}{@KEY BKSP}\0", 23));
    EXPECT_EQ(rig.lastSuffix, std::string("{@KEY Space}\0", 13));
}

TEST(AutoReplaceEngine, TheWordKeepsItsFirst255Characters) {
    const std::string keyword(255, 'a');
    EngineRig rig({{keyword, "X"}});
    std::string keys;
    // 256 a keys are typed but the word buffer keeps 255 characters, which matches the 255-letter
    // keyword; the expansion therefore removes 255 characters before typing X.
    for (int i = 0; i < 256; ++i) keys += "a ";
    EXPECT_EQ(rig.run(keys + "Space"), std::string(256, '0') + "1");
    EXPECT_EQ(rig.log, "T[X] P[BKSP*255] S[{@KEY Space}] L[] ");
}

TEST(AutoReplaceEngine, HistoryKeepsTheLast32Words) {
    EngineRig rig;
    // Words run a..z and then a..g (i from 26 to 32), 33 in all; dropping the oldest "a" leaves
    // "b" at the front and "g" at the back.
    for (int i = 0; i < 33; ++i) rig.run(std::string(1, static_cast<char>('a' + i % 26)) + " Space");
    const auto& history = rig.engine->WordHistory();
    ASSERT_EQ(history.size(), 32u);
    EXPECT_EQ(history.front().word, "b");
    EXPECT_EQ(history.back().word, "g");
}

TEST(AutoReplaceEngine, AlphaCharsAreWordCharacters) {
    EngineSettings settings;
    // Adding '-' lets "x-ray" count as one word, so all five typed characters are removed before
    // the expansion is typed.
    settings.alphaChars = "-";
    EngineRig rig({{"x-ray", "radiograph"}}, ropt::Defaults, settings);
    EXPECT_EQ(rig.run("x - r a y Space"), "000001");
    EXPECT_EQ(rig.log, "T[radiograph] P[BKSP*5] S[{@KEY Space}] L[] ");
    EXPECT_TRUE(rig.engine->IsWordChar('\xC9'));   // a cp1252 capital letter
    EXPECT_TRUE(rig.engine->IsWordChar('_'));
    EXPECT_FALSE(rig.engine->IsWordChar('.'));
}

TEST(AutoReplaceEngine, HintShowsOnceForAMatchWithADescription) {
    EngineRig rig(commonEntries(), ropt::Defaults | ropt::AutoReplaceAlwaysShow);
    rig.run("b t");
    EXPECT_EQ(rig.hintBox.shows, 0);
    EXPECT_EQ(rig.hintBox.keyword, "bt");
    rig.run("w");
    EXPECT_EQ(rig.hintBox.shows, 1);
    EXPECT_EQ(rig.hintBox.keyword, "btw");
    EXPECT_EQ(rig.hintBox.description, "Abbreviation");
    EXPECT_EQ(rig.hintBox.shownFor, 100u);
    // The count and caret values come from the fakes; the hint shows only once the word exactly
    // matches an entry that has a description.
    EXPECT_EQ(rig.hintBox.caret, (CaretPos{300, 200}));
    // The suggestion list followed the typed text, then showed the exact match.
    EXPECT_EQ(rig.suggestions.updates.back(), "#" + std::to_string(rig.dictionary.IndexOfKeyword("btw")));
    EXPECT_EQ(rig.suggestions.updates[rig.suggestions.updates.size() - 2], "btw");

    // Only the next key event or transfer makes it ready again.
    rig.engine->AutoReplaceShowHint();
    EXPECT_EQ(rig.hintBox.shows, 1);

    // A match whose display description is empty shows nothing.
    rig.run("Space n u l");
    EXPECT_EQ(rig.hintBox.shows, 1);
    EXPECT_FALSE(rig.engine->HintHasText());
}

// The keyboard layer lets a key pass when the decision comes too late (a loaded machine): the
// expansion it claimed is dropped, the text stays as typed, and the next keyword expands as
// usual. Kept, the claim would expand at the next trigger and delete the key that passed.
TEST(AutoReplaceEngine, AClaimAnsweredTooLateDropsItsExpansion) {
    // Sig matches the keyword sig and the full stop is claimed, but that claim is never acted on;
    // the next Space must then neither expand it nor log anything.
    EngineRig rig;
    EXPECT_EQ(rig.run("S i g"), "000");
    EXPECT_EQ(rig.pressTooLate("."), 1);
    EXPECT_EQ(rig.run("Space"), "0");
    EXPECT_EQ(rig.log, "");
    EXPECT_EQ(rig.run("b t w Space"), "0001");
    EXPECT_EQ(rig.log, "T[y the way] P[BKSP*2] S[{@KEY Space}] L[b] ");
}

TEST(AutoReplaceEngine, InputFieldMemoGetsBackspacesAndTheTriggerAfterTheTransfer) {
    EngineRig rig;
    // With the fake reporting a memo input field, the whole text "by the way" is typed with no
    // frame and no leading character; three backspace characters for the three keyword letters go
    // to the memo, and the Enter key is posted after them.
    rig.window.memo = 77;
    EXPECT_EQ(rig.run("b t w Enter"), "0001");
    EXPECT_EQ(rig.log, "T[by the way] P[] S[] L[] ");
    EXPECT_EQ(rig.window.calls, (std::vector<std::string>{"char 8 77", "char 8 77", "char 8 77", "postkey 13 77"}));
}

TEST(AutoReplaceEngine, TransferDoneRunsTheScriptAndAWordRememberedAfterItComesBack) {
    EngineRig rig;
    int runs = 0;
    rig.engine->SetTransferDoneScript([&] { ++runs; });
    rig.run("b t w .");
    // The script runs once for the single transfer triggered by the full stop.
    EXPECT_EQ(runs, 1);
    // The typing driver remembers the expanded word while the full stop is the typed word:
    // deleting the full stop brings the word back.
    rig.engine->RememberWord("way");
    rig.run("BkSp");
    EXPECT_EQ(rig.engine->WordBuffer(), "way");
    rig.run("BkSp BkSp BkSp");
    EXPECT_EQ(rig.engine->WordBuffer(), "");
}

TEST(AutoReplaceEngine, SetDictionaryNamesTheFileInBothWindows) {
    EngineRig rig;
    rig.engine->AutoReplaceSetDictionary("/home/me/dicts/M\xE9mo.tpf");
    // The hint box shows the file name with its folder removed, while the suggestion caption shows
    // that name upper-cased, the non-ASCII byte included.
    EXPECT_EQ(rig.hintBox.dictionary, "Tavelkorn: M\xE9mo.tpf");
    EXPECT_EQ(rig.suggestions.caption, "Tavelkorn: M\xC9MO.TPF");
}
