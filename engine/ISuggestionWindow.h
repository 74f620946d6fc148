#pragma once
// The suggestion window as the auto-replace engine and the engine requests use it: up to nine
// entries whose keywords start with the typed word, each picked with F1 to F9 (with the
// suggestion shift state). Texts are cp1252 bytes. All calls come from the user-interface thread.
#include <cstdint>
#include <string>

#include "store/core/KeyNames.h"

namespace tv {

class ISuggestionWindow {
public:
    virtual ~ISuggestionWindow() = default;

    // Switched on (shown while auto-replace is on) or off (hidden).
    virtual void SetActive(bool on) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // Background colour as the settings store it (0x00BBGGRR).
    virtual void SetColor(uint32_t color) = 0;

    // Fills the slots for the typed text (exactIndex below 0), or, with an entry index, shows
    // that entry on the top line and the entries after it in the slots.
    virtual void UpdateSuggestions(const std::string& text, int exactIndex) = 0;
    // The keyword of the filled slot for the key, its case adapted to the typed text; empty when
    // no filled slot has that key.
    virtual std::string KeywordOfKey(TShortCut key) const = 0;
    // The filled suggestion for the key: 0 to 8, its label's number less one; -1 when none.
    virtual int SlotOfKey(TShortCut key) const = 0;

    // Leading characters of the typed text that are not part of the word.
    virtual int StrippedCount() const = 0;
    virtual void SetStrippedCount(int count) = 0;
};

} // namespace tv
