#include "engine/ClaimableTriggerKeys.h"

#include <algorithm>

#include "engine/KeyCharMap.h"
#include "engine/OptionBits.h"
#include "store/core/Cp1252.h"
#include "store/core/KeyboardLayout.h"

namespace tv {
namespace {

constexpr TShortCut kTab = 9;
constexpr TShortCut kEnter = 13;
constexpr TShortCut kEsc = 27;
constexpr TShortCut kSpace = 32;
constexpr TShortCut kIns = 45;
constexpr TShortCut kF1 = 112;
constexpr int kSuggestionKeys = 9;

TShortCut ModifiersOfState(uint8_t state) {
    TShortCut modifiers = 0;
    if (state & kStateShift) modifiers |= scShift;
    if (state & kStateCtrl) modifiers |= scCtrl;
    if (state & kStateAlt) modifiers |= scAlt;
    return modifiers;
}

constexpr uint8_t kNumPadPunctuation[] = {106, 107, 109, 110, 111};   // * + - . /

// The keys of the current layout that type a punctuation mark, each with the modifiers that
// type it: a keyword before one expands. (A mark that AlphaChars makes a word character is
// claimed by no one; its key passes after the decision.)
void addPunctuationKeys(std::vector<TShortCut>& keys) {
    const auto layout = currentKeyboardLayout();
    for (int c = '!'; c <= 0xFF; ++c) {
        const auto byte = static_cast<uint8_t>(c);
        if (c == 0x7F || cp1252::isLetter(byte) || cp1252::isDigit(byte) || byte == '_') continue;
        if (const std::optional<TShortCut> key = CharacterToShortcut(byte, *layout)) keys.push_back(*key);
    }
    for (uint8_t key : kNumPadPunctuation) keys.push_back(key);
}

} // namespace

std::vector<TShortCut> ClaimableTriggerKeys(uint16_t replaceOptions, uint8_t suggestionShiftState) {
    std::vector<TShortCut> keys;
    if ((replaceOptions & ropt::AutoReplace) == 0) return keys;
    // Space with any modifiers but Alt (Ctrl+Space included: without UseCtrlSpace it expands);
    // Enter and Tab alone or with Ctrl.
    for (TShortCut modifiers : {TShortCut(0), scShift, scCtrl, TShortCut(scShift | scCtrl)}) keys.push_back(kSpace | modifiers);
    for (TShortCut modifiers : {TShortCut(0), scCtrl}) {
        keys.push_back(kEnter | modifiers);
        keys.push_back(kTab | modifiers);
    }
    if (replaceOptions & ropt::UseShiftEnter) keys.push_back(kEnter | scShift);
    if (replaceOptions & ropt::UseAltIns) keys.push_back(kIns | scAlt);
    if (replaceOptions & ropt::AutoReplaceAlwaysShow) {
        const TShortCut modifiers = ModifiersOfState(suggestionShiftState);
        for (int i = 0; i < kSuggestionKeys; ++i) keys.push_back(static_cast<TShortCut>(kF1 + i) | modifiers);
    }
    keys.push_back(kIns | scCtrl);
    keys.push_back(kEsc);
    addPunctuationKeys(keys);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

} // namespace tv
