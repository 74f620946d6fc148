/*
 * Drives the engine's request handlers against a small dictionary, a recording window side, an
 * in-memory clipboard and a shortcut table built from that dictionary. Lookups and prefix searches
 * are checked for the entry they answer and for how they move the last lookup index. Further cases
 * cover the prefix and suffix streams, key classification, the shaping of a pending Add entry, the
 * queue of posted requests and the forwarding of window requests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineRequests.h"
#include "platform/MemoryClipboard.h"
#include "tests/engine/EngineFakes.h"

using namespace tv;
using namespace tv::test;

namespace {

// The hot key takes row 0 of the shortcut table, ahead of every entry's own shortcut.
constexpr TShortCut kHotKey = 0x79;     // F10
constexpr TShortCut kF1 = 0x70;
constexpr TShortCut kCtrlE = 0x4045;

// Each test builds its own rig, so the last lookup index, the pending entry and the posted queue
// start fresh every time.
class RequestsRig {
public:
    // The default entries are given in keyword order, so index 0 is "bar" and "nul" is last. Only
    // "btw" gets a shortcut.
    explicit RequestsRig(std::vector<std::pair<std::string, std::string>> entries = {
                             {"bar", "1bar"}, {"base", "2base"}, {"basic", "3basic"}, {"bat", "4bat"},
                             {"btw", "by the way"}, {"nul", ""}}) {
        for (const auto& [keyword, text] : entries) {
            auto item = std::make_unique<TDictionaryItem>();
            item->SetKeyword(keyword);
            item->SetText(text);
            if (keyword == "btw") item->SetShortCut(kCtrlE);
            dictionary.Add(item);
        }
        // The table is built after the entries are added because it reads their shortcuts only
        // once, in its constructor. Here that gives kHotKey row 0 and kCtrlE row 1.
        shortcuts = std::make_unique<DictionaryShortcutTable>(dictionary, kHotKey);
        requests = std::make_unique<EngineRequests>(dictionary, window, *shortcuts, clipboard);
    }

    // Gives "-" for no reply, which is the marker the cases use for none.
    std::string found(const std::optional<EngineLookupReply>& reply) const { return reply ? reply->keyword : "-"; }

    TDictionaryList dictionary;
    RecordingWindowSide window;
    MemoryClipboard clipboard;
    std::unique_ptr<DictionaryShortcutTable> shortcuts;
    std::unique_ptr<EngineRequests> requests;
};

} // namespace

TEST(EngineRequests, LookupsAnswerCopiesOfTheEntry) {
    RequestsRig rig;
    struct Case {
        unsigned request;
        std::string text;
        std::string keyword;   // "-" for none
    };
    // In order the entries are bar, base, basic, bat, btw, nul. For a prefix search, no comma, one
    // comma or two commas all give the nearest entry, and each further comma steps one entry on.
    // So "bas,,,," passes base and basic to reach bat, "btw,,," reaches nul, and one more comma
    // runs off the end.
    const Case cases[] = {
        {WM_ENGINELOOKUP, "BTW ", "btw"},         // capitals and a blank: trimmed and lower-cased
        {WM_ENGINELOOKUP, "bt", "-"},
        {WM_ENGINELOOKUP, "btw,", "-"},
        {WM_ENGINEPREFIXSEARCH, "bas,", "base"},  // one comma: the nearest, as with two
        {WM_ENGINEPREFIXSEARCH, "bas,,", "base"},
        {WM_ENGINEPREFIXSEARCH, "BAS,,", "base"},
        {WM_ENGINEPREFIXSEARCH, "bas,,,", "basic"},
        {WM_ENGINEPREFIXSEARCH, "bas,,,,", "bat"},   // walks on past the entries starting with it
        {WM_ENGINEPREFIXSEARCH, " bas,,", "base"},
        {WM_ENGINEPREFIXSEARCH, "bas", "base"},
        {WM_ENGINEPREFIXSEARCH, "btw,,,", "nul"},
        {WM_ENGINEPREFIXSEARCH, "btw,,,,", "-"},     // past the last entry
        {WM_ENGINEPREFIXSEARCH, "bz,,", "-"},        // the nearest does not start with the word
        {WM_ENGINEPREFIXSEARCH, "bz,,,", "-"},
        {WM_ENGINEPREFIXSEARCH, "(bas,,", "-"},
        {WM_ENGINEPREFIXSEARCH, "zzz,,", "-"},
        {WM_ENGINEPREFIXSEARCH, " ,,", "-"},
        {WM_ENGINEPREFIXSEARCH, "", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Taken before the call, so that a failed search can be shown to leave the last lookup
        // index where it was.
        const int before = rig.requests->LastLookupIndex();
        const auto reply = c.request == WM_ENGINELOOKUP ? rig.requests->EngineLookup(c.text)
                                                         : rig.requests->EnginePrefixSearch(c.text);
        ASSERT_EQ(rig.found(reply), c.keyword);
        if (reply) {
            EXPECT_EQ(reply->index, rig.dictionary.IndexOfKeyword(c.keyword));
            EXPECT_EQ(reply->text, rig.dictionary.GetItem(reply->index)->GetText());
            EXPECT_EQ(rig.requests->LastLookupIndex(), reply->index);
        } else {
            EXPECT_EQ(rig.requests->LastLookupIndex(), before);
        }
    }
}

TEST(EngineRequests, AnEntryWithoutTextIsFoundWithEmptyTexts) {
    RequestsRig rig;
    const auto reply = rig.requests->EngineLookup("nul");
    ASSERT_TRUE(reply);
    // The fields are text, description, index and keyword, in that order. An entry with no text
    // still answers a reply, with empty strings, rather than no reply.
    EXPECT_EQ(*reply, (EngineLookupReply{"", "", rig.dictionary.IndexOfKeyword("nul"), "nul"}));
    // The display description stands in for an empty description.
    EXPECT_EQ(rig.requests->EngineLookup("btw")->description, "by the way");
}

TEST(EngineRequests, DescriptionLookupKeepsTheLastLookupIndex) {
    RequestsRig rig;
    rig.requests->EngineLookup("bar");
    // The word is trimmed and lower-cased as in a lookup, but only the description is answered.
    EXPECT_EQ(rig.requests->EngineDescription(" BTW"), "by the way");
    EXPECT_EQ(rig.requests->EngineDescription("xyz"), std::nullopt);
    EXPECT_EQ(rig.requests->LastLookupIndex(), rig.dictionary.IndexOfKeyword("bar"));
}

TEST(EngineRequests, PrefixSearchInAnEmptyDictionaryFindsNothing) {
    // The list is passed explicitly empty, because the default argument would fill the dictionary.
    RequestsRig rig(std::vector<std::pair<std::string, std::string>>{});
    EXPECT_EQ(rig.requests->EnginePrefixSearch("a,,"), std::nullopt);
}

TEST(EngineRequests, SetFrameReplacesOrEmptiesPrefixAndSuffix) {
    RequestsRig rig;
    rig.requests->EngineSetFrame(false, std::string_view("{@KEY BKSP}"));
    rig.requests->EngineSetFrame(true, std::string_view("{@KEY Space}"));
    // A set text is stored with one trailing zero byte, so its 11 characters become 12 bytes.
    EXPECT_EQ(rig.requests->PrefixStream().data(), std::string("{@KEY BKSP}\0", 12));
    EXPECT_EQ(rig.requests->SuffixStream().data(), std::string("{@KEY Space}\0", 13));
    rig.requests->EngineSetFrame(false, std::string_view(""));
    // An empty text still leaves the zero byte. No text at all, as below, empties the stream to
    // size 0.
    EXPECT_EQ(rig.requests->PrefixStream().data(), std::string("\0", 1));
    rig.requests->EngineSetFrame(false, std::nullopt);
    rig.requests->EngineSetFrame(true, std::nullopt);
    EXPECT_EQ(rig.requests->PrefixStream().size(), 0);
    EXPECT_EQ(rig.requests->SuffixStream().size(), 0);
}

TEST(EngineRequests, ClassifyKey) {
    RequestsRig rig;
    FakeSuggestionWindow suggestions;
    suggestions.active = true;
    suggestions.slotKeywords = {{kF1, "bar"}, {kCtrlE, "base"}};
    // One file shortcut is the hot key with Shift added, so the modifier makes it a different key
    // from the hot key.
    rig.shortcuts->fileShortcuts = {0x2041, kHotKey | scShift};
    struct Case {
        TShortCut key;
        bool withSuggestions;
        int answer;
    };
    const Case cases[] = {
        {kHotKey, false, kKeyHotKey},
        {kCtrlE, false, kKeyEntryShortcut},
        {kCtrlE, true, kKeyOrdinary},              // a filled suggestion slot wins over the entry
        {kF1, true, kKeyOrdinary},
        {0x2041, false, kKeyFileShortcut},
        {kHotKey | scShift, false, kKeyFileShortcut},
        {0x41, false, kKeyOrdinary},
    };
    for (const Case& c : cases) {
        // Each case switches the suggestion window in or out. While it is in, a key of a filled
        // slot is ordinary, even when it is an entry's own shortcut.
        rig.requests->SetSuggestionWindow(c.withSuggestions ? &suggestions : nullptr);
        EXPECT_EQ(rig.requests->EngineClassifyKey(c.key), c.answer) << std::hex << c.key;
    }
}

TEST(EngineRequests, AddEntryShapesThePendingKeyword) {
    const std::string fortyChars = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    struct Case {
        const char* name;
        std::optional<std::string> word;   // none: the clipboard's
        std::optional<QString> clipboard;
        AltInsKeywordTexts altIns;
        std::string keyword;
        std::optional<std::string> text;
    };
    // With the default Alt+Ins texts, the keyword is the trimmed word cut to 30 characters and
    // followed by " .", and the text keeps the word as given. Without a word, the clipboard's
    // first word is used and its text has each line end turned into CR LF. An empty or missing
    // clipboard gives no text and a keyword of one blank.
    const Case cases[] = {
        {"a long word", fortyChars, std::nullopt, {}, fortyChars.substr(0, 30) + " .", fortyChars},
        {"blanks around the word", "  hello ", std::nullopt, {}, "hello .", "  hello "},
        {"an empty word", "", std::nullopt, {}, " ", ""},
        {"with a prefix and no suffix", "word", std::nullopt, {"x_", ""}, "x_word", "word"},
        {"a suffix longer than a keyword", "word", std::nullopt, {"", std::string(40, '.')}, std::string(40, '.'), "word"},
        {"the clipboard's first word", std::nullopt, QString(" first second\nthird"), {}, "first .",
         " first second\r\nthird"},
        {"an empty clipboard", std::nullopt, QString(""), {}, " ", std::nullopt},
        {"no text on the clipboard", std::nullopt, std::nullopt, {}, " ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestsRig rig;
        if (c.clipboard) rig.clipboard.setText(*c.clipboard);
        rig.requests->SetAltInsTexts(c.altIns);
        std::optional<PendingEntry> taken;
        // Stands in for the editor taking the entry while the Add runs, so the test sees the
        // pending entry as RunAddEntry finds it.
        rig.window.onAddEntry = [&] {
            taken = rig.requests->TakePendingEntry();
            return true;
        };
        rig.requests->EngineAddEntry(c.word);
        ASSERT_TRUE(taken);
        EXPECT_EQ(*taken, (PendingEntry{c.keyword, c.text}));
        // Taking the entry empties it, so a second take finds nothing.
        EXPECT_EQ(rig.requests->TakePendingEntry(), std::nullopt);
    }
}

TEST(EngineRequests, ARefusedAddLeavesNothingForTheNext) {
    RequestsRig rig;
    rig.window.addAllowed = false;
    // RunAddEntry answers false here, and the pending keyword and text are left empty.
    rig.requests->EngineAddEntry(std::string("one"));
    EXPECT_EQ(rig.requests->PendingKeyword(), "");
    EXPECT_EQ(rig.requests->PendingText().size(), 0);

    // An Add that leaves the entry pending (the editor is still to take it).
    rig.window.addAllowed = true;
    rig.requests->EngineAddEntry(std::string("two"));
    // A second Add before the first is taken replaces it, so only "three" remains pending.
    rig.requests->EngineAddEntry(std::string("three"));
    EXPECT_EQ(rig.requests->TakePendingEntry(), (PendingEntry{"three .", "three"}));
    // Three calls are expected: every EngineAddEntry calls RunAddEntry, whether or not it is
    // refused.
    EXPECT_EQ(rig.window.calls, (std::vector<std::string>{"add", "add", "add"}));
}

TEST(EngineRequests, PostedRequestsWaitForTheirTurnAndRunInOrder) {
    RequestsRig rig;
    int wakes = 0;
    rig.requests->SetPostedWake([&] { ++wakes; });
    std::string word = "btw";
    // Posting only queues the request and calls the wake. The word is copied, so changing it
    // afterwards leaves the request unchanged.
    rig.requests->EnginePostSetKeyword(1, word);
    rig.requests->EnginePostAddEntry(std::nullopt);
    rig.requests->EnginePostSetKeyword(0, "  other ");
    word = "changed";
    EXPECT_EQ(wakes, 3);
    EXPECT_EQ(rig.requests->PostedRequests().size(), 3u);
    EXPECT_TRUE(rig.window.calls.empty());

    // Set after posting: the posted Add reads the clipboard when it runs, not when it was posted.
    rig.clipboard.setText("clip");
    rig.requests->RunPostedRequests();
    EXPECT_TRUE(rig.requests->PostedRequests().empty());
    // The requests run in posting order. A first argument of 1 gives a search and 0 sets the
    // keyword box, and the keyword arrives trimmed.
    EXPECT_EQ(rig.window.calls, (std::vector<std::string>{"search [btw]", "add", "keyword [other]"}));
    EXPECT_EQ(rig.requests->PendingKeyword(), "clip .");
}

TEST(EngineRequests, WindowRequestsGoToTheWindowSide) {
    RequestsRig rig;
    rig.window.callingWindow = 42;
    rig.window.memo = 7;
    rig.window.caret = {-5, 12};
    EXPECT_EQ(rig.requests->EngineCaller(), 42u);
    EXPECT_EQ(rig.requests->EngineInputMemo(), 7u);
    EXPECT_EQ(rig.requests->EngineCaretPos(), (CaretPos{-5, 12}));
    // The arguments reach the window side in their order: key 13 goes to window 7, and character 8
    // goes to window 7.
    rig.requests->EnginePostKey(13, 7);
    rig.requests->EngineSendChar(7, 8);
    EXPECT_EQ(rig.window.calls, (std::vector<std::string>{"postkey 13 7", "char 8 7"}));
}
