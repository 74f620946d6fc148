#pragma once
// Every preference of the main window as one value: the two option words, each key of
// [MainForm] and [Preferences] that the main window owns, the linked dictionaries and the file
// shortcuts. The members start at the defaults of the settings file, except the fonts, whose
// defaults come from the window (DefaultSettings).
//
// Texts the engine types or compares (AlphaChars, the Alt+Ins prefix and suffix) are cp1252
// bytes; paths, display names and font families are UTF-8, as the file holds them.
#include <cstdint>
#include <string>
#include <vector>

#include <QByteArray>

#include "engine/KeyCodeText.h"
#include "engine/OptionBits.h"
#include "store/core/DateTime.h"
#include "store/core/KeyNames.h"
#include "store/core/Looks.h"

namespace tv {

struct FileShortcut {
    std::string command;      // a path, maybe quoted, maybe with parameters
    TShortCut shortcut = 0;
    std::string displayName;  // empty: the menu shows the file name
    bool operator==(const FileShortcut&) const = default;
};

// The counts stored at the end of the last run and the start of the statistics.
struct KeyStatistics {
    int32_t autoKeys = 0;
    int32_t userKeys = 0;
    TDateTime statDate = 0;
    bool operator==(const KeyStatistics&) const = default;
};

constexpr int kDefaultColumnWidth = 64;       // the grid's own column width
constexpr TShortCut kDefaultHotKey = 121;     // F10
constexpr TShortCut kDefaultPasteKey = scShift | 0x2D;  // Shift+Ins

struct Settings {
    uint16_t options = opt::Defaults;          // FOptions
    uint16_t replaceOptions = ropt::Defaults;  // FReplaceOptions

    KeyStatistics keyStatistics;

    int keyCol = kDefaultColumnWidth;
    int shortCutCol = kDefaultColumnWidth;
    int grabbar = 0;                  // as stored; used only inside the client area
    std::string alphaChars;           // extra word characters, lower case, none at or below blank
    int altInsMinWordLength = 3;
    std::string altInsKeywordSuffix = " .";
    std::string altInsKeywordPrefix;
    uint8_t suggestionShortcutShiftState = 0;  // Shift 1, Alt 2, Ctrl 4
    int wsoLongMsec = 500;
    int wsoShortMsec = 50;
    int switchFocusDelay = 10;
    bool displayShortCuts = true;
    bool showTextToTypeBox = true;
    TShortCut hotKey = kDefaultHotKey;
    TShortCut clipboardCommand = kDefaultPasteKey;   // the paste key, never 0
    QByteArray clipboardKeyCode = ShortcutToKeyCode(kDefaultPasteKey);   // its key code
    int pause = 1000;                   // ms, at least 0
    int pauseKeystrokeInterval = 40;    // keystrokes, at least 1
    int32_t backgroundColor = colour::BackgroundDefault;
    int32_t keywordColor = colour::KeywordDefault;
    int32_t linkedKeywordColor = colour::LinkedKeywordDefault;
    int32_t suggestionWindowColor = colour::SuggestionWindowDefault;
    FontSpec editorFont;
    FontSpec gridFont;
    FontSpec suggestionFont;

    std::vector<std::string> linkedDictionaries;   // in priority order, the first the highest
    std::vector<FileShortcut> fileShortcuts;        // in menu order

    bool option(uint16_t bit) const { return (options & bit) != 0; }
    bool replaceOption(uint16_t bit) const { return (replaceOptions & bit) != 0; }
    void setOption(uint16_t bit, bool on);
    void setReplaceOption(uint16_t bit, bool on);

    // The colours to show.
    int32_t appliedBackgroundColor() const;
    int32_t appliedKeywordColor() const;
    int32_t appliedLinkedKeywordColor() const;   // the keyword colour while the key holds 0
    int32_t appliedSuggestionWindowColor() const;

    bool operator==(const Settings&) const = default;
};

// The defaults of a window: editor and suggestion fonts follow the window's font (the
// suggestion font not bold), the grid keeps its own.
Settings DefaultSettings(const FontSpec& formFont, const FontSpec& gridFont);

} // namespace tv
