// The memo's byte limit for each way text comes in, and its beep when something is refused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <functional>

#include "platform/FakeDesktop.h"
#include "platform/InstalledService.h"
#include "platform/SimWorld.h"
#include "store/ui/LimitedMemoEdit.h"
#include "store/ui/MemoSpellCheckText.h"
#include "store/ui/MemoText.h"

namespace tv {
namespace {

// The memo's byte limit. fill() leaves 2 bytes free.
constexpr size_t kLimit = 10;

// Sends a synthetic key press straight to the widget, carrying the text the key would type.
void type(QWidget* to, int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(to, &press);
}

// Sends a committed input-method string, as the end of a composition would.
void compose(QWidget* to, const QString& committed) {
    QInputMethodEvent event;
    event.setCommitString(committed);
    QApplication::sendEvent(to, &event);
}

// Members are built in declaration order. The fake desktop exists before it is installed as the
// Desktop service, and the memo comes last, so it is created after the installation and destroyed
// before it.
class LimitedMemoEditTest : public ::testing::Test {
protected:
    SimWorld world;
    FakeDesktop desktop{world};
    InstalledService<Desktop> installed{desktop};
    LimitedMemoEdit memo{kLimit};

    // The memo at "12345678" (8 bytes of 10), the caret at the end.
    void fill() {
        MemoText(&memo).setText("12345678");
        memo.moveCursor(QTextCursor::End);
        // Clears earlier beeps so that each case sees only its own.
        desktop.clearRecords();
    }
    // Reads the memo's bytes through MemoText, where a typed Enter shows as CR LF.
    std::string text() { return MemoText(&memo).text(); }
};

TEST_F(LimitedMemoEditTest, EachWayInKeepsTheLimit) {
    const struct {
        const char* what;
        std::function<void(LimitedMemoEdit&)> add;
        std::string after;
        bool beeps;
    } cases[] = {
        {"typed characters up to the limit", [](LimitedMemoEdit& m) {
             type(&m, Qt::Key_A, "a");
             type(&m, Qt::Key_B, "b");
         }, "12345678ab", false},
        {"a typed character past it", [](LimitedMemoEdit& m) {
             // The third character would make 11 bytes. It is dropped whole, with one beep.
             for (const char* c : {"a", "b", "c"}) type(&m, Qt::Key_A, c);
         }, "12345678ab", true},
        {"Enter, a break of two bytes, fits", [](LimitedMemoEdit& m) { type(&m, Qt::Key_Return, "\r"); },
         "12345678\r\n", false},
        // Alt+Q or Meta+E, where no menu takes them, type their letter as Q does.
        {"a letter typed with Alt or Meta past it", [](LimitedMemoEdit& m) {
             // "q" and "W" use the last two bytes, and "e" with Meta is refused with a beep.
             type(&m, Qt::Key_Q, "q", Qt::AltModifier);
             type(&m, Qt::Key_W, "W", Qt::AltModifier | Qt::ShiftModifier);
             type(&m, Qt::Key_E, "e", Qt::MetaModifier);
         }, "12345678qW", true},
        {"a Ctrl command still works at the limit", [](LimitedMemoEdit& m) {
             type(&m, Qt::Key_A, "a");
             type(&m, Qt::Key_B, "b");
             // Ctrl+A is a command rather than input, so it still works at the limit. The typed x
             // then replaces the whole selection.
             type(&m, Qt::Key_A, "\x01", Qt::ControlModifier);   // select all
             type(&m, Qt::Key_X, "x");
         }, "x", false},
        {"composed text that fits", [](LimitedMemoEdit& m) { compose(&m, QStringLiteral("\u00e9")); }, "12345678\xe9", false},
        {"composed text that does not", [](LimitedMemoEdit& m) { compose(&m, "xyz"); }, "12345678", true},
        {"a paste is cut to what fits", [](LimitedMemoEdit& m) { m.PasteText("xyz"); }, "12345678xy", false},
        {"a paste into the clipboard's road too", [](LimitedMemoEdit& m) {
             // A paste from the system clipboard is cut to what fits, as PasteText is, without a
             // beep.
             QGuiApplication::clipboard()->setText("pqr");
             m.paste();
         }, "12345678pq", false},
        {"a whole insertion that fits", [](LimitedMemoEdit& m) { EXPECT_TRUE(m.InsertWhole("xy")); }, "12345678xy", false},
        {"a whole insertion that does not", [](LimitedMemoEdit& m) { EXPECT_FALSE(m.InsertWhole("xyz")); }, "12345678",
         true},
        {"a whole insertion in place of a selection", [](LimitedMemoEdit& m) {
             MemoText(&m).setSelection(0, 3);
             // Replacing 3 selected bytes with 5 gives 8 - 3 + 5 = 10, exactly the limit.
             EXPECT_TRUE(m.InsertWhole("abcde"));
         }, "abcde45678", false},
    };
    // The memo is shared by all the cases, so each one starts again from fill().
    for (const auto& c : cases) {
        fill();
        c.add(memo);
        EXPECT_EQ(text(), c.after) << c.what;
        // A refusal is expected to record one beep, with value 0, and a fit records none.
        EXPECT_EQ(desktop.beeps(), c.beeps ? std::vector<uint32_t>{0} : std::vector<uint32_t>{}) << c.what;
    }
}

TEST_F(LimitedMemoEditTest, ASpellCheckReplacementThatDoesNotFitLeavesTheWord) {
    MemoText(&memo).setText("a cat b");
    desktop.clearRecords();
    MemoSpellCheckText spell(&memo);
    // The mark covers "cat" and keeps tracking the word through each replacement.
    SpellCheckText::Mark word = spell.mark(2, 5);
    word.replace("cattle");   // 10 bytes: fits
    EXPECT_EQ(text(), "a cattle b");
    word.replace("cattles");
    // "cattles" would make 11 bytes, so the word stays "cattle" and one beep is recorded.
    EXPECT_EQ(text(), "a cattle b");
    EXPECT_EQ(desktop.beeps(), std::vector<uint32_t>{0});
    word.replace("ox");
    // The mark now spans "cattle", so a shorter replacement still goes in its place.
    EXPECT_EQ(text(), "a ox b");
}

} // namespace
} // namespace tv
