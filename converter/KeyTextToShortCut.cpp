/*
 * Turns key texts and PRD+ brace short forms into shortcut values. PrdShortFormShortCut recognizes
 * the brace patterns and rewrites them as key texts such as "ctrl+x" or "F5". KeyTextToShortCut
 * first hands those texts to the menu-shortcut parse. When that parse gives no usable key, it
 * splits off modifier prefixes and looks up the single remaining character through the keyboard
 * layout.
 */
#include "converter/KeyTextToShortCut.h"

#include "store/core/Cp1252.h"
#include "store/core/TDictionaryItem.h"

namespace tv {
namespace {

constexpr uint8_t kVkDecimal = 110;   // the keypad's decimal key, which the layout names too

bool startsWithText(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           cp1252::upperCase(text.substr(0, prefix.size())) == cp1252::upperCase(prefix);
}

} // namespace

TShortCut KeyTextToShortCut(std::string_view keyText, const KeyboardLayout& layout) {
    const TShortCut parsed = MenuTextToShortcut(keyText, layout);
    const uint8_t key = ShortcutKey(parsed);
    // A key of 0, or the keypad's decimal key, falls through to the per-character path; any other
    // parsed key is returned unchanged.
    if (key != 0 && key != kVkDecimal) return parsed;

    std::string rest(TDictionaryItem::Trim(keyText));
    TShortCut modifiers = 0;
    // Prefixes may come in any order and may repeat; e.g. "^alt+q" sets scCtrl and scAlt and
    // leaves "q".
    for (;;) {
        if (StripPrefixText(rest, "shift+")) modifiers |= scShift;
        else if (StripPrefixText(rest, "^") || StripPrefixText(rest, "ctrl+")) modifiers |= scCtrl;
        else if (StripPrefixText(rest, "alt+")) modifiers |= scAlt;
        else break;
    }
    if (rest.size() != 1) return parsed;
    const std::optional<TShortCut> typed = CharacterToShortcut(static_cast<uint8_t>(rest[0]), layout);
    if (!typed) return parsed;
    return static_cast<TShortCut>(*typed | modifiers);
}

TShortCut PrdShortFormShortCut(std::string_view shortForm, const KeyboardLayout& layout) {
    // A short form not wrapped in braces gives 0 without any parsing.
    if (shortForm.size() < 2 || shortForm.front() != '{' || shortForm.back() != '}') return 0;
    struct Modifier {
        std::string_view prefix, keyText;
    };
    for (const Modifier m : {Modifier{"{Ctrl ", "ctrl+"}, Modifier{"{Alt ", "alt+"}, Modifier{"{Shift ", "shift+"}}) {
        if (!startsWithText(shortForm, m.prefix)) continue;
        const std::string_view x = shortForm.substr(m.prefix.size(), shortForm.size() - m.prefix.size() - 1);
        return KeyTextToShortCut(std::string(m.keyText) + std::string(TDictionaryItem::Trim(x)), layout);
    }
    for (int n = 1; n <= 12; ++n) {
        const std::string functionKey = "F" + std::to_string(n);
        if (cp1252::upperCase(shortForm) == "{" + functionKey + "}") return KeyTextToShortCut(functionKey, layout);
    }
    return 0;
}

} // namespace tv
