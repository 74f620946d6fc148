/*
 * Checks KeyCodeReader, which walks a byte view and returns one KeyCodeAction per next() call:
 * characters, taps, key downs and ups with modifiers, and pauses, until a zero byte or the end of
 * the view. Each case feeds raw bytes and compares the actions written as short text. A further
 * test checks that actionStart() and position() bracket each action's own bytes, with skipped
 * bytes left out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/KeyCodeReader.h"

using namespace tv;

namespace {

// One action as short text: "c:h", "tap:2000+0D", "down:0000+10", "up:...", "pause:1500".
std::string describe(const KeyCodeAction& a) {
    // Characters and pauses are printed directly; the three key kinds share one format, with the
    // modifiers as four hex digits and the virtual key as two.
    char buffer[32];
    switch (a.kind) {
    case KeyCodeAction::Kind::Character:
        return std::string("c:") + static_cast<char>(a.character);
    case KeyCodeAction::Kind::Pause:
        return "pause:" + std::to_string(a.pauseMs);
    default:
        break;
    }
    const char* name = a.kind == KeyCodeAction::Kind::Tap ? "tap" : a.kind == KeyCodeAction::Kind::KeyDown ? "down" : "up";
    snprintf(buffer, sizeof buffer, "%s:%04X+%02X", name, a.modifiers, a.virtualKey);
    return buffer;
}

// Besides collecting the actions, this checks that next() keeps returning nothing once the end is
// reached.
std::vector<std::string> readAll(std::string_view bytes) {
    KeyCodeReader reader(bytes);
    std::vector<std::string> out;
    while (auto action = reader.next()) out.push_back(describe(*action));
    // Once ended, it stays ended.
    EXPECT_FALSE(reader.next().has_value());
    return out;
}

} // namespace

TEST(KeyCodeReader, ReadsEveryKindOfByte) {
    using V = std::vector<std::string>;
    struct Case { const char* name; std::string bytes; V actions; };
    // The std::string(..., n) form keeps embedded zero bytes, which a plain literal would cut off.
    const std::vector<Case> cases = {
        {"characters", std::string("Hi\xE9\x7F", 4) + '\0', {"c:H", "c:i", "c:\xE9", "c:\x7F"}},
        {"plain tap", std::string("\x01\x01\x0E\0", 4), {"tap:0000+0D"}},
        {"tap with each modifier", "\x01\x21\x2E\x01\x41\x44\x01\x81\x74\x01\xE1\x71", {"tap:2000+2D", "tap:4000+43", "tap:8000+73", "tap:E000+70"}},
        {"key down and up", "\x01\x24\x01" "h" "\x01\x26\x01", {"down:2000+00", "c:h", "up:2000+00"}},
        {"modifier keys by their own code", "\x01\x04\x12\x01\x06\x12", {"down:0000+11", "up:0000+11"}},
        {"pauses", "\x01\x02\x02\x01\x08\xC9\x01\x02\x01", {"pause:1000", "pause:200", "pause:0"}},
        {"cr lf is one return", "a\r\nb", {"c:a", "tap:0000+0D", "c:b"}},
        {"lone lf and lone cr", "\n\r", {"tap:0000+0D", "tap:0000+0D"}},
        {"lf cr is two returns", "\n\r\n", {"tap:0000+0D", "tap:0000+0D"}},
        {"tab and backspace", "\t\b", {"tap:0000+09", "tap:0000+08"}},
        {"other control bytes skipped", "\x02\x03\x1B\x1F" "x", {"c:x"}},
        {"zero ends the text", std::string("ab\0cd", 5), {"c:a", "c:b"}},
        {"zero inside a code ends it", std::string("a\x01\x21\0b", 5), {"c:a"}},
        {"zero as the code's kind", std::string("a\x01\0\x21" "b", 5), {"c:a"}},
        {"unknown codes skipped", "\x01\x03\x42\x01\x22\x05\x01\x28\x05" "z", {"c:z"}},
        {"cut-off code dropped", "ab\x01\x21", {"c:a", "c:b"}},
        {"cut-off code start dropped", "ab\x01", {"c:a", "c:b"}},
        {"no zero byte", "xy", {"c:x", "c:y"}},
        {"empty", "", {}},
    };
    // The case name is printed with any failure.
    for (const auto& c : cases) {
        EXPECT_EQ(readAll(c.bytes), c.actions) << c.name;
    }
}

TEST(KeyCodeReader, ReadsOnlyTheBytesItWasGiven) {
    // The view ends inside a code although the buffer behind it goes on.
    const std::string buffer("q\x01\x21\x49zzz", 7);
    // Three bytes cut the code short, so it is dropped; with four bytes it is read in full.
    EXPECT_EQ(readAll(std::string_view(buffer).substr(0, 3)), (std::vector<std::string>{"c:q"}));
    // The same code in full.
    EXPECT_EQ(readAll(std::string_view(buffer).substr(0, 4)), (std::vector<std::string>{"c:q", "tap:2000+48"}));
}

TEST(KeyCodeReader, TellsWhereEachActionsBytesLie) {
    // a, an unknown code and a control byte (skipped), a tap, CR LF, b.
    KeyCodeReader reader(std::string_view("a\x01\x03\x42\x02\x01\x21\x42\r\nb", 11));
    std::vector<std::pair<size_t, size_t>> spans;
    while (reader.next()) spans.emplace_back(reader.actionStart(), reader.position());
    EXPECT_EQ(spans, (std::vector<std::pair<size_t, size_t>>{{0, 1}, {5, 8}, {8, 10}, {10, 11}}));
}
