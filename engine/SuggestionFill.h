#pragma once
// What the suggestion window shows, without widgets: the top line, the texts of its nine slots
// and the keys that pick them, for the word being typed, over the main window's dictionary.
//
// Suggestions are numbered down the columns (with three columns F1, F2, F3 fill the first one);
// slots are the labels in reading order, row by row. Key F(n+1) always belongs to suggestion n,
// the one whose label shows that number. Texts are cp1252 bytes.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "store/core/KeyNames.h"
#include "store/core/TDictionaryList.h"

namespace tv {

struct SuggestionRules {
    bool autoComplete = false;               // comma mode: a word ending in two commas
    char highestChar = '\xFF';               // sorts above every other character: bound of a prefix
    std::function<bool(char)> isWordChar;    // the engine's word characters; none: letters, digits, "_"
};

class SuggestionFill {
public:
    static constexpr int kSlots = 9;
    static constexpr const char* kSpaceMark = "[SPACE]  ";

    // The dictionary must outlive this object.
    explicit SuggestionFill(const TDictionaryList& dictionary);

    void SetRules(SuggestionRules rules) { rules_ = std::move(rules); }
    void SetActive(bool on) { active_ = on; }
    bool Active() const { return active_; }
    // 1 gives one column of nine rows, any other count three columns of three rows.
    void SetColumns(int columns);
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }

    // Keys F1 to F9 with the modifiers of shiftState (Shift 1, Alt 2, Ctrl 4), and the mark the
    // slots show for them: "+" Shift, "^" Ctrl, "%" Alt, in this order.
    void SetupExpandKeys(uint8_t shiftState);
    TShortCut SuggestionKey(int number) const { return keys_[number]; }
    const std::string& KeyMark() const { return keyMark_; }
    // "Press " + "Shift+", "Ctrl+", "Alt+" as set + "Function (F) Key to expand the suggestion."
    const std::string& KeyHint() const { return keyHint_; }

    // The top line: the text, or with a description "[SPACE]  " + text + " = " + description.
    void SetDescription(const std::string& text, const std::string& description = {});
    // For the typed text (index below 0) or for the entry at index (an exact match: it stands on
    // the top line and the slots list the entries after it); then fills the slots.
    void UpdateSuggestions(const std::string& text, int index);
    // The slots from the entry at TopIndex on, while the keywords stay within the shown word.
    void FillSuggestions();

    // The number of the filled suggestion for the key, -1 when none (or while switched off).
    int SlotOfKey(TShortCut key) const;
    // That suggestion's keyword with its case adapted to the typed text; empty when none.
    std::string KeywordOfKey(TShortCut key) const;

    // Leading characters of the typed text that are not part of the word.
    int StrippedCount() const { return stripped_; }
    void SetStrippedCount(int count) { stripped_ = count; }

    int TopIndex() const { return topIndex_; }
    int ExactIndex() const { return exactIndex_; }
    int Filled() const { return filled_; }
    const std::string& TypedText() const { return typedText_; }
    const std::string& ShownText() const { return shownText_; }
    const std::string& TopLine() const { return topLine_; }
    // slot = row × Columns() + column.
    const std::string& SlotText(int slot) const { return slotTexts_[slot]; }
    bool NoSuggestionsShown() const { return noSuggestions_; }

private:
    bool isWordChar(char c) const;
    int blankLeadingNonWord(std::string& text) const;
    bool commaMode() const;
    int numberOfKey(TShortCut key) const;

    const TDictionaryList& dictionary_;
    SuggestionRules rules_;
    bool active_ = false;
    int columns_ = 3;
    int rows_ = 3;
    std::array<TShortCut, kSlots> keys_{};
    std::string keyMark_;
    std::string keyHint_;

    int topIndex_ = -1;
    int exactIndex_ = -1;
    std::string typedText_;
    std::string shownText_;
    std::string topLine_;
    int stripped_ = 0;
    int filled_ = 0;
    std::array<std::string, kSlots> slotTexts_;
    bool noSuggestions_ = true;
};

} // namespace tv
