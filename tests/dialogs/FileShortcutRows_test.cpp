#include "dialogs/FileShortcutRows.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

constexpr TShortCut kF10 = 0x79;
constexpr TShortCut kCtrlF5 = scCtrl | 0x74;

TEST(DefaultShortcutName, IsTheFileNameOfTheFirstTokenWithoutQuotes) {
    const struct {
        const char* command;
        const char* name;
    } cases[] = {
        {"notepad.exe readme.txt", "notepad.exe"},
        {"/usr/bin/gedit", "gedit"},
        {"C:\\Tools\\app.exe -x", "app.exe"},
        {"D:x.tcl", "x.tcl"},
        // A quoted path with a blank: the part before the blank, after the last separator.
        {"\"C:\\My App\\app.exe\" -x", "My"},
        {"\"/opt/app\" -q", "app"},
        {"\"/home/u/My Files/a.tpf\"", "My"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DefaultShortcutName(c.command), c.name) << c.command;
}

TEST(QuotedWhenBlank, QuotesOnlyAPathWithABlank) {
    EXPECT_EQ(QuotedWhenBlank("/tmp/x y/a.sh"), "\"/tmp/x y/a.sh\"");
    EXPECT_EQ(QuotedWhenBlank("/tmp/a.sh"), "/tmp/a.sh");
}

TEST(FileShortcutRowError, ChecksEqualsThenHotKeyThenOtherRows) {
    using Kind = RowError::Kind;
    const struct {
        const char* path;
        TShortCut shortcut;
        std::vector<std::string> otherRows;
        std::optional<RowError> error;
    } cases[] = {
        {"/bin/ls", kCtrlF5, {"F4", ""}, std::nullopt},
        // "=" comes first, even with the hot key and a taken key.
        {"/tmp/a=b", kF10, {"F10"}, RowError{Kind::InvalidFileName, "="}},
        {"/bin/ls", kF10, {"F10"}, RowError{Kind::IsHotKey, "F10"}},
        {"/bin/ls", kCtrlF5, {"F4", "ctrl+f5"}, RowError{Kind::InList, "Ctrl+F5"}},
        // No key at all is no hot key and matches no empty cell.
        {"/bin/ls", 0, {""}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(FileShortcutRowError(c.path, c.shortcut, kF10, c.otherRows), c.error) << c.path;
}

TEST(FileShortcutRowError, AClearedHotKeyTakesNoKey) {
    EXPECT_EQ(FileShortcutRowError("/bin/ls", kF10, 0, {}), std::nullopt);
}

TEST(RowErrorText, FillsTheTemplateAndSplitsLines) {
    EXPECT_EQ(RowErrorText({RowError::Kind::InvalidFileName, "="}), "The filename cannot contain the '=' character.");
    EXPECT_EQ(RowErrorText({RowError::Kind::IsHotKey, "F10"}), "'F10' is defined as the hot key.\nPlease specify another shortcut");
    EXPECT_EQ(RowErrorText({RowError::Kind::InList, "Ctrl+F5"}), "'Ctrl+F5' is already in the list.");
}

TEST(AddLink, MovesAnEqualEntryToTheEndAndKeepsTheCase) {
    const struct {
        std::vector<std::string> before;
        const char* path;
        std::vector<std::string> after;
        bool changed;
        bool refused;
    } cases[] = {
        {{}, "/d/A.tpf", {"/d/A.tpf"}, true, false},
        {{"/d/a.tpf", "/d/b.tpf"}, "/d/a.tpf", {"/d/b.tpf", "/d/a.tpf"}, true, false},
        // Another case is another file here; another spelling of a file is that file.
        {{"/d/a.tpf"}, "/d/A.tpf", {"/d/a.tpf", "/d/A.tpf"}, true, false},
        {{"/d/a.tpf", "/d/b.tpf"}, "/d/x/../a.tpf", {"/d/b.tpf", "/d/x/../a.tpf"}, true, false},
        {{"/d/a.tpf"}, "", {"/d/a.tpf"}, false, false},
        {{"/d/a.tpf"}, "/d/x=y.tpf", {"/d/a.tpf"}, false, true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> links = c.before;
        const AddLinkResult result = AddLink(links, c.path);
        EXPECT_EQ(links, c.after) << c.path;
        EXPECT_EQ(result.changed, c.changed) << c.path;
        EXPECT_EQ(result.error.has_value(), c.refused) << c.path;
    }
}

TEST(MoveEntry, TakesTheItemOutAndPutsItAtTheTarget) {
    const struct {
        size_t from, to;
        std::vector<int> after;
    } cases[] = {
        {0, 2, {1, 2, 0, 3}},
        {3, 1, {0, 3, 1, 2}},
        {1, 1, {0, 1, 2, 3}},
        {1, 9, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        std::vector<int> items{0, 1, 2, 3};
        MoveEntry(items, c.from, c.to);
        EXPECT_EQ(items, c.after) << c.from << "->" << c.to;
    }
}

} // namespace
} // namespace tv
