#pragma once
// The rules of the file shortcut rows and the link list of the Preferences dialog, without the
// widgets: the name a command shows when it has none, the checks a row must pass, adding a link
// and moving a row or a link by dragging.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/core/KeyNames.h"

namespace tv {

// The message templates ("\\n" separates lines, %s takes the argument).
inline constexpr const char* kInvalidFileNameText = "The filename cannot contain the '%s' character.";
inline constexpr const char* kIsHotKeyText = "'%s' is defined as the hot key.\\nPlease specify another shortcut";
inline constexpr const char* kInListText = "'%s' is already in the list.";

struct RowError {
    enum class Kind { InvalidFileName, IsHotKey, InList };
    Kind kind;
    std::string argument;   // the character or the key name (UTF-8)
    bool operator==(const RowError&) const = default;
};

// The message as shown: the template with the argument, lines split with "\n".
std::string RowErrorText(const RowError& error);

// The command up to its first blank, then the part after the last "/", "\" or ":", without
// double quotes: "notepad.exe readme.txt" gives "notepad.exe", "\"/opt/My App/x\" -q" "My".
// Paths are UTF-8.
std::string DefaultShortcutName(std::string_view command);

// A dropped path as a command: in double quotes when it holds a blank, so that the blank does not
// split it when it runs.
std::string QuotedWhenBlank(const std::string& path);

// The first problem of a file shortcut row, in this order: "=" in the path (the ini key would
// split there), the hot key, the key name of another row (otherRowKeys: their Shortcut cells,
// compared without regard to case).
std::optional<RowError> FileShortcutRowError(std::string_view path, TShortCut shortcut, TShortCut hotKey,
                                             const std::vector<std::string>& otherRowKeys);

struct AddLinkResult {
    bool changed = false;             // the list was edited
    std::optional<RowError> error;    // refused
};

// An empty path does nothing; a path with "=" is refused; otherwise a link to the same file
// (IsSameFile) leaves and the path goes to the end. The case stays: file names tell it apart.
AddLinkResult AddLink(std::vector<std::string>& links, std::string_view path);

// Dragging: the item at from goes to to, the items between move by one towards from.
template <class T>
void MoveEntry(std::vector<T>& items, size_t from, size_t to) {
    if (from >= items.size() || to >= items.size() || from == to) return;
    T moving = std::move(items[from]);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(from));
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(to), std::move(moving));
}

} // namespace tv
