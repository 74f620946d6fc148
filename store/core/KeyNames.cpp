/*
 * Converts shortcut values to display text and back. Display tries the system's own name table
 * first and falls back to the menu naming: fixed names, letters, digits, F1 to F24, then the
 * layout's names. Parsing tries the menu parse first. When that finds no key, or finds key 110,
 * the text is parsed again: prefixes are stripped, then a single character is looked up on the
 * layout, or a lone modifier name or an own name is matched. When that also finds nothing, the
 * menu value is kept.
 */
#include "store/core/KeyNames.h"

#include <array>

#include "store/core/Cp1252.h"

namespace tv {
namespace {

// Key 110 has the own name "NumPad."; KeyNameToShortcut does not accept a menu parse that lands on
// it without trying the own forms.
constexpr uint8_t VK_DECIMAL = 110;

struct OwnName {
    uint8_t vk;
    const char* name;
};

// The system's own names, shown as written and parsed in any letter case.
constexpr OwnName kOwnNames[] = {
    {19, "Pause"},    {20, "Caps"},     {44, "Print"},    {91, "LWin"},     {92, "RWin"},
    {93, "App"},      {96, "NumPad0"},  {97, "NumPad1"},  {98, "NumPad2"},  {99, "NumPad3"},
    {100, "NumPad4"}, {101, "NumPad5"}, {102, "NumPad6"}, {103, "NumPad7"}, {104, "NumPad8"},
    {105, "NumPad9"}, {106, "NumPad*"}, {107, "NumPad+"}, {109, "NumPad-"}, {110, "NumPad."},
    {111, "NumPad/"}, {144, "NumLock"}, {145, "Scroll"},
};

// A linear search of the own table that returns null when the key is absent; 103 gives "NumPad7"
// and 65 gives null.
const char* ownName(uint8_t vk) {
    for (const OwnName& n : kOwnNames) {
        if (n.vk == vk) return n.name;
    }
    return nullptr;
}

// Fixed names come first, then digit and letter keys as their own character, then 112..135 as
// F1..F24 (112 gives F1, 135 gives F24), and the layout for the rest, which may return empty.
std::string menuKeyName(uint8_t vk, const KeyboardLayout& layout) {
    switch (vk) {
    case 8: return "BkSp";
    case 9: return "Tab";
    case 13: return "Enter";
    case 27: return "Esc";
    case 32: return "Space";
    case 33: return "PgUp";
    case 34: return "PgDn";
    case 35: return "End";
    case 36: return "Home";
    case 37: return "Left";
    case 38: return "Up";
    case 39: return "Right";
    case 40: return "Down";
    case 45: return "Ins";
    case 46: return "Del";
    default: break;
    }
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::string(1, static_cast<char>(vk));
    if (vk >= 112 && vk <= 135) return "F" + std::to_string(vk - 111);
    return layout.keyNameText(vk);
}

// The order is always Shift, Ctrl, Alt whatever the bits, so scCtrl|scShift gives "Shift+Ctrl+".
std::string modifierPrefixes(TShortCut shortcut) {
    std::string out;
    if (shortcut & scShift) out += "Shift+";
    if (shortcut & scCtrl) out += "Ctrl+";
    if (shortcut & scAlt) out += "Alt+";
    return out;
}

// Compares byte by byte after cp1252 upper-casing, so accented letters also match across case;
// different lengths never match.
bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (cp1252::toUpper(static_cast<uint8_t>(a[i])) != cp1252::toUpper(static_cast<uint8_t>(b[i]))) return false;
    }
    return true;
}

// Every byte up to and including space counts as blank, so control characters are trimmed as well.
std::string trimmed(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && static_cast<uint8_t>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<uint8_t>(text[end - 1]) <= ' ') --end;
    return std::string(text.substr(begin, end - begin));
}

// VkKeyScan's modifier byte as the parser counts it: only these four combinations add anything.
TShortCut modifiersOfScanState(uint8_t state) {
    switch (state) {
    case 1: return scShift;
    case 2: return scCtrl;
    case 6: return scCtrl | scAlt;
    case 7: return scShift | scCtrl | scAlt;
    default: return 0;
    }
}

// Steps 3 to 5 of the parse: prefixes removed one at a time, then a single character through
// the layout, a modifier alone, or one of the system's own names.
std::optional<TShortCut> parseOwnForms(std::string_view text, const KeyboardLayout& layout) {
    // Unlike the menu parse, this path trims the text first and accepts only the spelled-out
    // prefixes, not "^".
    std::string rest = trimmed(text);
    TShortCut modifiers = 0;
    for (;;) {
        if (StripPrefixText(rest, "shift+")) modifiers |= scShift;
        else if (StripPrefixText(rest, "ctrl+")) modifiers |= scCtrl;
        else if (StripPrefixText(rest, "alt+")) modifiers |= scAlt;
        else break;
    }
    // On the US layout "Ctrl+:" ends here: vkKeyScan(':') is 0x1BA, so CharacterToShortcut gives
    // key 186 with Shift, 0x20BA, and Ctrl makes it 0x60BA.
    if (rest.size() == 1) {
        // A character that no key types still gives a value: key 255.
        const TShortCut typed = CharacterToShortcut(static_cast<uint8_t>(rest[0]), layout).value_or(0xFF);
        return static_cast<TShortCut>(typed | modifiers);
    }
    // A lone modifier name adds its bit to a value without a key, so "Ctrl+Shift" gives 0x6000
    // with key 0.
    if (sameText(rest, "SHIFT")) return static_cast<TShortCut>(modifiers | scShift);
    if (sameText(rest, "CTRL")) return static_cast<TShortCut>(modifiers | scCtrl);
    if (sameText(rest, "ALT")) return static_cast<TShortCut>(modifiers | scAlt);
    // For "shift+caps" the menu parse finds nothing on the US layout; here "caps" matches key 20,
    // giving 0x2014.
    for (const OwnName& n : kOwnNames) {
        if (sameText(rest, n.name)) return static_cast<TShortCut>(modifiers | n.vk);
    }
    return std::nullopt;
}

} // namespace

// For example, 0x202D gives "Shift+Ins". A key the layout does not name gives an empty string, and
// the prefixes are dropped with it.
std::string MenuShortcutToText(TShortCut shortcut, const KeyboardLayout& layout) {
    const std::string name = menuKeyName(ShortcutKey(shortcut), layout);
    if (name.empty()) return {};
    return modifierPrefixes(shortcut) + name;
}

TShortCut MenuTextToShortcut(std::string_view text, const KeyboardLayout& layout) {
    // The text is not trimmed, and "^" is accepted as another spelling of Ctrl.
    std::string rest(text);
    TShortCut modifiers = 0;
    for (;;) {
        if (StripPrefixText(rest, "Shift+")) modifiers |= scShift;
        else if (StripPrefixText(rest, "^")) modifiers |= scCtrl;
        else if (StripPrefixText(rest, "Ctrl+")) modifiers |= scCtrl;
        else if (StripPrefixText(rest, "Alt+")) modifiers |= scAlt;
        else break;
    }
    // An empty rest would match the first key without a name; it names nothing.
    if (rest.empty()) return 0;
    // The scan stops at the first match, so when a layout gives two keys the same name, the lower
    // key wins.
    for (int vk = 8; vk <= 255; ++vk) {
        if (sameText(rest, menuKeyName(static_cast<uint8_t>(vk), layout))) return static_cast<TShortCut>(vk | modifiers);
    }
    return 0;
}

bool StripPrefixText(std::string& text, std::string_view prefix) {
    // The length check comes first, so the substr always covers the whole prefix.
    if (text.size() < prefix.size() || !sameText(std::string_view(text).substr(0, prefix.size()), prefix)) return false;
    text.erase(0, prefix.size());
    return true;
}

// The -1 from vkKeyScan becomes none. Otherwise the low byte is the key and the high byte the
// modifier state; 'A' on US gives 0x141, which is key 65 with Shift, 0x2041.
std::optional<TShortCut> CharacterToShortcut(uint8_t character, const KeyboardLayout& layout) {
    const int16_t scan = layout.vkKeyScan(character);
    if (scan == -1) return std::nullopt;
    const auto bits = static_cast<uint16_t>(scan);
    return static_cast<TShortCut>((bits & 0xFF) | modifiersOfScanState(static_cast<uint8_t>(bits >> 8)));
}

std::string ShortcutToKeyName(TShortCut shortcut, const KeyboardLayout& layout) {
    // An own name, when the key has one, wins over the menu name.
    if (const char* own = ownName(ShortcutKey(shortcut))) return modifierPrefixes(shortcut) + own;
    return MenuShortcutToText(shortcut, layout);
}

std::string ShortcutToKeyName(TShortCut shortcut) {
    // Holding the shared_ptr keeps the layout alive for this call even if another thread replaces
    // the current one.
    const auto layout = currentKeyboardLayout();
    return ShortcutToKeyName(shortcut, *layout);
}

TShortCut KeyNameToShortcut(std::string_view text, const KeyboardLayout& layout) {
    const TShortCut menu = MenuTextToShortcut(text, layout);
    const uint8_t key = ShortcutKey(menu);
    // A menu result with a key other than 0 or 110 is final. Otherwise the own forms decide, and
    // the menu value (possibly 0) is the fallback.
    if (key != 0 && key != VK_DECIMAL) return menu;
    return parseOwnForms(text, layout).value_or(menu);
}

TShortCut KeyNameToShortcut(std::string_view text) {
    const auto layout = currentKeyboardLayout();
    return KeyNameToShortcut(text, *layout);
}

} // namespace tv
