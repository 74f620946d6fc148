/*
 * Carries out the rules of the file shortcut rows: builds the message for an error, gives a
 * command's default name, quotes paths, checks a row and adds a link. Text comes in as UTF-8. Key
 * names are compared as CP1252 bytes, lower-cased one character at a time.
 */
#include "dialogs/FileShortcutRows.h"

#include <algorithm>

#include "store/core/Cp1252.h"
#include "store/core/PathUtils.h"
#include "store/core/TextUtils.h"

namespace tv {
namespace {

std::string lowerCase(std::string_view utf8) {
    // Converted to CP1252 first because LoCaseChar works on single bytes.
    std::string bytes = cp1252::fromUtf8(utf8);
    for (char& c : bytes) c = LoCaseChar(c);
    return bytes;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains from is not
    // replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

} // namespace

std::string RowErrorText(const RowError& error) {
    const char* text = kInListText;
    if (error.kind == RowError::Kind::InvalidFileName) text = kInvalidFileNameText;
    if (error.kind == RowError::Kind::IsHotKey) text = kIsHotKeyText;
    // The escaped "\\n" becomes a real line break before the argument goes in. For example,
    // IsHotKey with "Ctrl+K" gives "'Ctrl+K' is defined as the hot key.", a new line, then the
    // rest.
    return replaceAll(replaceAll(text, "\\n", "\n"), "%s", error.argument);
}

std::string DefaultShortcutName(std::string_view command) {
    // Without a blank, the whole command is kept.
    std::string_view name = command.substr(0, command.find(' '));
    const size_t separator = name.find_last_of("/\\:");
    if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
    std::string result(name);
    std::erase(result, '"');
    return result;
}

std::string QuotedWhenBlank(const std::string& path) {
    return path.find(' ') == std::string::npos ? path : '"' + path + '"';
}

std::optional<RowError> FileShortcutRowError(std::string_view path, TShortCut shortcut, TShortCut hotKey,
                                             const std::vector<std::string>& otherRowKeys) {
    if (path.find('=') != std::string_view::npos) return RowError{RowError::Kind::InvalidFileName, "="};
    const std::string keyName = cp1252::toUtf8(ShortcutToKeyName(shortcut));
    // A shortcut of 0 never counts as the hot key, even when the hot key is 0 as well.
    if (shortcut != 0 && shortcut == hotKey) return RowError{RowError::Kind::IsHotKey, keyName};
    // A key with no name skips the duplicate check.
    if (keyName.empty()) return std::nullopt;
    const std::string wanted = lowerCase(keyName);
    const bool taken = std::any_of(otherRowKeys.begin(), otherRowKeys.end(),
                                   [&](const std::string& cell) { return lowerCase(cell) == wanted; });
    if (taken) return RowError{RowError::Kind::InList, keyName};
    return std::nullopt;
}

AddLinkResult AddLink(std::vector<std::string>& links, std::string_view path) {
    if (path.empty()) return {};
    if (path.find('=') != std::string_view::npos) return {false, RowError{RowError::Kind::InvalidFileName, "="}};
    // Links are compared by file identity, not by string. Any earlier link to the same file is
    // removed before the path is appended, so the file moves to the end.
    const FileIdentity added = IdentifyFile(std::string(path));
    std::erase_if(links, [&](const std::string& link) { return IdentifyFile(link) == added; });
    links.emplace_back(path);
    return {true, std::nullopt};
}

} // namespace tv
