#pragma once
// The hint box as the auto-replace engine drives it: a small always-on-top window near the caret
// that shows the keyword the typed word matches and that entry's description. The box keeps its
// label texts, so the engine (and a headless box in tests) can tell whether a description is set.
// Texts are cp1252 bytes. All calls come from the user-interface thread.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/HookLibrary.h"
#include "platform/WindowId.h"

namespace tv {

class IHintBox {
public:
    virtual ~IHintBox() = default;

    // The keyword line (the typed word or the matched keyword).
    virtual void SetKeywordText(const std::string& text) = 0;
    virtual std::string KeywordText() const = 0;
    // The description line of the matched entry.
    virtual void SetDescriptionText(const std::string& text) = 0;
    virtual std::string DescriptionText() const = 0;
    // The line below the shown area: "Tavelkorn: " and the dictionary's file name.
    virtual void SetDictionaryText(const std::string& text) = 0;
    // Background colour as the settings store it (0x00BBGGRR).
    virtual void SetColor(uint32_t color) = 0;

    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;

    // Shows the box for the window of the last key, once the engine has decided that a match is
    // to be shown: beeps with AutoReplaceBeep, and with AutoReplaceHint sizes the box to its
    // labels and places it at the caret (given when AutoReplaceHint and AutoReplaceHintTrackCaret
    // are both on) or below the window, on the screen, without taking the focus.
    virtual void ShowHint(WindowId window, uint16_t replaceOptions, std::optional<CaretPos> caret) = 0;
};

} // namespace tv
