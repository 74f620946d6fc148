#pragma once
// The keys the keyboard layer must be able to hold back for the auto-replace engine: its
// triggers, as exact shortcut values: the keys that type no character, and those of the current
// layout that type a punctuation mark (held back too, so that nothing typed after one reaches
// the target before its expansion). The main window passes them to the layer together with its
// own shortcuts (hot key, entry and file shortcuts).
#include <cstdint>
#include <vector>

#include "store/core/KeyNames.h"

namespace tv {

// replaceOptions: the engine's option word; suggestionShiftState: the modifiers of the suggestion
// keys F1 to F9 in the engine's shift-state bits (Shift 1, Alt 2, Ctrl 4). Sorted, no repeats;
// empty while auto-replace is off.
std::vector<TShortCut> ClaimableTriggerKeys(uint16_t replaceOptions, uint8_t suggestionShiftState);

} // namespace tv
