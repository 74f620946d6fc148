/*
 * Helpers shared by the hint box and suggestion window tests: table rows turned into dictionary
 * entries, the collator's highest-sorting character, and a host that records by name each action
 * asked of it. The host's plain fields answer its queries, and a test may set them before the
 * window under test reads them. Restore and minimize also flip the minimized flag that the host
 * reports.
 */
#pragma once
// Shared by the tests of the hint box and the suggestion window: a small dictionary built from
// a table, the character that sorts highest and a host that records what the windows ask of the
// main window.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/HighestChar.h"
#include "engine/HintWindowHost.h"
#include "engine/OptionBits.h"
#include "store/core/KeywordCollator.h"
#include "store/core/TDictionaryList.h"

namespace tv::test {

struct DictionaryRow {
    std::string keyword;
    std::string description;
    // Entries get this text unless a row gives its own.
    std::string text = "text";
};

// Adds the rows in the order given, each as a new item with its keyword, description and text set.
inline void fillDictionary(TDictionaryList& dictionary, const std::vector<DictionaryRow>& rows) {
    for (const DictionaryRow& row : rows) {
        auto item = std::make_unique<TDictionaryItem>();
        item->SetKeyword(row.keyword);
        item->SetDescription(row.description);
        item->SetText(row.text);
        dictionary.Add(item);
    }
}

inline char highestSortingChar() { return HighestSortingChar(KeywordCollator::instance()); }

class FakeHintWindowHost : public HintWindowHost {
public:
    void RestoreApplication() override {
        calls.push_back("restore");
        minimized = false;
    }
    void MinimizeApplication() override {
        calls.push_back("minimize");
        minimized = true;
    }
    bool ApplicationMinimized() const override { return minimized; }
    bool InputFieldMode() const override { return inputFieldMode; }
    // When onCallerFocus is set, it runs after the call is recorded, so a test can act at the
    // moment focus returns.
    void RestoreCallerFocus() override {
        calls.push_back("caller focus");
        if (onCallerFocus) onCallerFocus();
    }
    void EditPreferences(int page) override { calls.push_back("preferences " + std::to_string(page)); }
    void ShowAbout() override { calls.push_back("about"); }
    void PostHideClick() override { calls.push_back("hide click"); }
    bool Initialized() const override { return initialized; }
    uint16_t ReplaceOptions() const override { return options; }
    uint32_t SuggestionWindowColor() const override { return color; }
    FontSpec SuggestionFont() const override { return font; }
    uint8_t SuggestionShortcutShiftState() const override { return shiftState; }
    char HighestChar() const override { return highestChar; }
    // Only ASCII letters, digits and the underscore count, so no byte from 128 up is a word
    // character.
    bool IsWordChar(char c) const override {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
               c == '_';
    }

    std::vector<std::string> calls;
    std::function<void()> onCallerFocus;
    // Starts true, so ApplicationMinimized answers true until RestoreApplication is called.
    bool minimized = true;
    bool inputFieldMode = false;
    bool initialized = true;
    uint16_t options = ropt::Defaults | ropt::AutoReplaceAlwaysShow;
    uint32_t color = 8454143;
    FontSpec font{8, "MS Sans Serif", false};
    uint8_t shiftState = 0;
    // Taken from the shared collator when the host is built.
    char highestChar = highestSortingChar();
};

} // namespace tv::test
