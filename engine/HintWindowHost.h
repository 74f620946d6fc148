#pragma once
// What the hint box and the suggestion window need of the main window. The main window
// implements it; tests use a recording fake. User-interface thread only.
#include <cstdint>

#include "engine/Settings.h"

namespace tv {

class HintWindowHost {
public:
    virtual ~HintWindowHost() = default;

    // The application as a whole: restore brings the main window up, minimise sends it away.
    virtual void RestoreApplication() = 0;
    virtual void MinimizeApplication() = 0;
    // Minimised, or hidden (which counts as minimised).
    virtual bool ApplicationMinimized() const = 0;
    // An input session takes the expansions (the program then stays where it is).
    virtual bool InputFieldMode() const = 0;
    // Gives the focus back to the window and control that had it when the last key was typed.
    virtual void RestoreCallerFocus() = 0;

    // The main window's commands: Preferences at a page, About, and a click on Hide posted to
    // run after the current event.
    virtual void EditPreferences(int page) = 0;
    virtual void ShowAbout() = 0;
    virtual void PostHideClick() = 0;

    // Start-up has finished (settings loaded).
    virtual bool Initialized() const = 0;
    // The auto-replace and suggestion option word.
    virtual uint16_t ReplaceOptions() const = 0;
    // As stored (0x00BBGGRR).
    virtual uint32_t SuggestionWindowColor() const = 0;
    virtual FontSpec SuggestionFont() const = 0;
    // Shift 1, Alt 2, Ctrl 4.
    virtual uint8_t SuggestionShortcutShiftState() const = 0;
    // The character that sorts highest in the keyword order.
    virtual char HighestChar() const = 0;
    // The engine's word characters (letters, digits, "_" and the AlphaChars).
    virtual bool IsWordChar(char c) const = 0;
};

} // namespace tv
