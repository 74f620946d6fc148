/*
 * Checks that AssembleTransfer turns an expansion into everything the typing side needs: the
 * key-code text to send, any clipboard text and its byte count, the word to remember, and the last
 * typed text. Each row of the table builds a fresh dictionary, engine and English macro converter,
 * fills the prefix and suffix frame streams, and compares the result field by field. The key-code
 * texts are compared as hex so that control bytes and the trailing zero show up in failure output.
 * A second test turns the remember option off and checks that the engine's word history stays
 * empty.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "engine/AssembleTransfer.h"
#include "engine/AutoReplaceEngine.h"
#include "engine/EngineRequests.h"
#include "engine/MacroTagConverter.h"
#include "platform/FakeClock.h"
#include "platform/MemoryClipboard.h"
#include "tests/engine/EngineFakes.h"
#include "tests/engine/HexText.h"

using namespace tv;
using namespace tv::test;

namespace {

// Each constant is the key-code form of the key its name gives, built by hand so a row's expected
// output can be spelled out key by key; kZero is the single zero byte that ends every key-code
// text.
const std::string kBksp = "\x01\x01\x09";
const std::string kSpace = "\x01\x01\x21";
const std::string kEnter = "\x01\x01\x0E";
const std::string kPasteKey = "\x01\x21\x2E";   // Shift+Ins
const std::string kTwoSeconds = "\x01\x02\x03";
const std::string kZero(1, '\0');

// Appends the terminating zero byte, so z("ab") is the three bytes 'a', 'b', 0.
std::string z(const std::string& text) { return text + kZero; }

// An empty text yields an empty stream rather than one holding a lone zero, which is how a row
// says that a frame is not set.
MemoryStream frame(const std::string& text) { return text.empty() ? MemoryStream() : MemoryStream(z(text)); }

// One table row: the memo text and optional leading character go into the request; prefix and
// suffix fill the frame streams; the remaining fields are the expected results.
struct Row {
    const char* name;
    std::string memo;
    std::optional<char> lead;
    bool clipboard;
    std::string prefix, suffix;   // frame texts; empty: not set
    std::string out;              // the key-code text with its zero
    std::optional<std::string> clipboardText;   // none: the clipboard is left alone
    std::string remembered;
};

} // namespace

// Worked example for the first row: the two BKSP tags in the prefix become two kBksp codes, the
// memo "y the way" goes to the clipboard zero-ended and is typed as kPasteKey, and the suffix adds
// kSpace before the final zero.
TEST(AssembleTransfer, Rows) {
    const std::string bb = "{@KEY BKSP}{@KEY BKSP}";
    const Row rows[] = {
        {"the clipboard takes the text, the paste key stands between prefix and suffix", "y the way", 'b', true, bb,
         "{@KEY Space}", kBksp + kBksp + kPasteKey + kSpace + kZero, z("y the way"), "way"},
        {"typed key by key without the clipboard", "y the way", 'b', false, bb, "{@KEY Space}",
         kBksp + kBksp + "y the way" + kSpace + kZero, std::nullopt, "way"},
        {"a key tag keeps the text off the clipboard", "a{@KEY Enter}", std::nullopt, true, "", "",
         "a" + kEnter + kZero, std::nullopt, "a"},
        {"NOSPACE drops the suffix", "y the way{@NOSPACE}", 'b', true, bb, "{@KEY Space}",
         kBksp + kBksp + kPasteKey + kZero, z("y the way"), "wa"},
        {"a leading pause comes before the prefix", "{@PAUSE 2}hi", std::nullopt, true, bb, "",
         kTwoSeconds + kBksp + kBksp + "hi" + kZero, std::nullopt, "h"},
        {"the leading character completes a word that starts the text", "ello", 'h', true, "{@KEY BKSP}", "{@KEY Space}",
         kBksp + kPasteKey + kSpace + kZero, z("ello"), "hello"},
        {"a punctuation trigger is not part of the word", "y the way.", 'b', false, bb, "",
         kBksp + kBksp + "y the way." + kZero, std::nullopt, "way"},
        {"a text that converts to nothing types nothing", "{@REM nothing}", std::nullopt, true, "", "", kZero, std::nullopt, ""},
        {"an empty box and no frame type nothing", "", std::nullopt, true, "", "", kZero, std::nullopt, ""},
        {"the prefix alone is typed", "", std::nullopt, true, "{@KEY BKSP}", "", kBksp + kZero, std::nullopt, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TDictionaryList dictionary;
        RecordingWindowSide window;
        MemoryClipboard clipboard;
        // The engine and its request layer are rebuilt for every row, so no word history or frame
        // state carries over from one row to the next.
        DictionaryShortcutTable shortcuts(dictionary, 0x79);
        EngineRequests requests(dictionary, window, shortcuts, clipboard);
        HeadlessHintBox hintBox;
        FakeSuggestionWindow suggestions;
        AutoReplaceEngine engine(requests, hintBox, suggestions);
        // Only this test initialises the engine with the US layout; the test below runs without it
        // and still gets a plain text back.
        engine.AutoReplaceInit(usKeyboardLayout());
        FakeClock clock;
        MacroTagConverter converter(MacroTagContext{clock, QLocale(QLocale::English, QLocale::UnitedStates), &usKeyboardLayout()});

        MemoryStream prefix = frame(row.prefix);
        MemoryStream suffix = frame(row.suffix);
        // The fields are the memo, the leading character, whether the clipboard may be used, the
        // paste key's code text, and whether the word is remembered (true here, false in the next
        // test).
        const TransferRequest request{row.memo, row.lead, row.clipboard, QByteArray::fromStdString(kPasteKey), true};
        const AssembledTransfer result = AssembleTransfer(request, prefix, suffix, converter, engine);

        EXPECT_EQ(hex(QByteArray::fromStdString(result.keyCodeText)), hex(QByteArray::fromStdString(row.out)));
        // typesNothing must be true exactly when the output is the lone terminating zero, as in
        // the rows for an empty box and for a text that converts to nothing.
        EXPECT_EQ(result.typesNothing, row.out == kZero);
        EXPECT_EQ(result.clipboardText, row.clipboardText);
        // The byte count is the clipboard text's size including its zero, and 0 whenever the
        // clipboard is left alone.
        EXPECT_EQ(result.clipboardBytes, row.clipboardText ? static_cast<int>(row.clipboardText->size()) : 0);
        EXPECT_EQ(result.rememberedWord, row.remembered);
        // The remembered word must also be the newest entry of the engine's word history, or empty
        // when that history is empty.
        EXPECT_EQ(engine.WordHistory().empty() ? "" : engine.WordHistory().back().word, row.remembered);
        // Both frames are used up.
        EXPECT_LE(prefix.size(), 1);
        EXPECT_LE(suffix.size(), 1);
        // lastTypedText is absent for an empty memo; otherwise it is the leading character (if
        // any) followed by the memo and its zero, e.g. 'h' and "ello" give "hello" plus the zero
        // byte.
        if (row.memo.empty()) {
            EXPECT_EQ(result.lastTypedText, std::nullopt);
        } else {
            EXPECT_EQ(result.lastTypedText, (row.lead ? std::string(1, *row.lead) : "") + z(row.memo));
        }
    }
}

// With the remember flag false, no clipboard and empty frames, the result is just the text plus
// its zero, and nothing is added to the history.
TEST(AssembleTransfer, NoWordIsRememberedWhenTheOptionIsOff) {
    TDictionaryList dictionary;
    RecordingWindowSide window;
    MemoryClipboard clipboard;
    DictionaryShortcutTable shortcuts(dictionary, 0x79);
    EngineRequests requests(dictionary, window, shortcuts, clipboard);
    HeadlessHintBox hintBox;
    FakeSuggestionWindow suggestions;
    AutoReplaceEngine engine(requests, hintBox, suggestions);
    FakeClock clock;
    MacroTagConverter converter(MacroTagContext{clock, QLocale::c(), &usKeyboardLayout()});
    MemoryStream prefix, suffix;
    const auto result = AssembleTransfer({"a word", std::nullopt, false, {}, false}, prefix, suffix, converter, engine);
    EXPECT_EQ(result.keyCodeText, z("a word"));
    EXPECT_EQ(result.rememberedWord, "");
    EXPECT_TRUE(engine.WordHistory().empty());
}
