/*
 * Builds the suggestion window's contents from the dictionary. UpdateSuggestions picks the top
 * entry (the nearest to the typed text, or the entry after an exact match) and sets the top line,
 * then FillSuggestions writes up to nine slot labels. SetupExpandKeys sets the keys and mark that
 * both the labels and the key lookups use. SlotOfKey and KeywordOfKey read topIndex_ and filled_
 * as the last fill left them.
 */
#include "engine/SuggestionFill.h"

#include "engine/AutoReplaceEngine.h"
#include "engine/KeyCharMap.h"
#include "store/core/Cp1252.h"
#include "store/core/KeywordCollator.h"

namespace tv {
namespace {

// Key n (0 to 8) is this code plus n, so F1 is 112 and F9 is 120.
constexpr uint8_t kVkF1 = 112;

bool startsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// Between the word and the word followed by the highest character. The lower end matters only
// for a word past the last keyword: the nearest entry is then the last one, below the word.
bool startsWithWord(const KeywordCollator& collator, const std::string& keyword, const std::string& word,
                    const std::string& bound) {
    // For word "ab" and bound "ab" + highest char, "abc" passes, while "ac" sorts above the bound
    // and fails.
    return collator.compare(keyword, bound) <= 0 && collator.compare(keyword, word) >= 0;
}

} // namespace

// Starts with plain F1 to F9, no mark and a hint without modifiers.
SuggestionFill::SuggestionFill(const TDictionaryList& dictionary) : dictionary_(dictionary) { SetupExpandKeys(0); }

void SuggestionFill::SetColumns(int columns) {
    // Any count but 1 gives three columns; rows are then 9 / 3 = 3, or 9 for one column.
    columns_ = columns == 1 ? 1 : 3;
    rows_ = kSlots / columns_;
}

void SuggestionFill::SetupExpandKeys(uint8_t shiftState) {
    TShortCut modifiers = 0;
    keyMark_.clear();
    std::string prefix;
    if (shiftState & kStateShift) {
        modifiers |= scShift;
        keyMark_ += '+';
        prefix += "Shift+";
    }
    if (shiftState & kStateCtrl) {
        modifiers |= scCtrl;
        keyMark_ += '^';
        prefix += "Ctrl+";
    }
    if (shiftState & kStateAlt) {
        modifiers |= scAlt;
        keyMark_ += '%';
        prefix += "Alt+";
    }
    // For Shift and Ctrl, the mark is "+^" and suggestion 4 gets 116 (F5) with scShift | scCtrl.
    for (int n = 0; n < kSlots; ++n) keys_[n] = static_cast<TShortCut>((kVkF1 + n) | modifiers);
    keyHint_ = "Press " + prefix + "Function (F) Key to expand the suggestion.";
}

void SuggestionFill::SetDescription(const std::string& text, const std::string& description) {
    shownText_ = text;
    topLine_ = description.empty() ? text : kSpaceMark + text + " = " + description;
}

void SuggestionFill::UpdateSuggestions(const std::string& typed, int index) {
    // The exact index is kept even when inactive; topIndex_ -1 then makes SlotOfKey return -1.
    exactIndex_ = index;
    stripped_ = 0;
    const int count = dictionary_.Count();
    if (!active_ || count == 0) {
        topIndex_ = -1;
        return;
    }
    std::string text = typed;
    int nearest = index;
    if (index < 0) {
        typedText_ = text;
        // FindNearest can return a negative value; it is clamped to the first entry.
        nearest = std::max(dictionary_.FindNearest(text), 0);
        if (!startsWith(dictionary_.GetKeyword(nearest), text)) {
            // "(abc" lists the entries of abc.
            const int blanked = blankLeadingNonWord(text);
            // For "(abc", "(" is blanked and trimmed away, so "abc" is searched and stripped_ is
            // 1. typedText_ keeps "(abc" for case adaptation and comma mode.
            text = std::string(TDictionaryItem::Trim(text));
            nearest = std::max(dictionary_.FindNearest(text), 0);
            stripped_ = blanked;
        }
    } else {
        // An index past the end gives empty text, which clears the window below.
        text = index < count ? dictionary_.GetKeyword(index) : std::string();
    }

    if (text.empty()) {
        // Only a window that showed something is cleared and refilled, so repeated empty input
        // does no work.
        if (topIndex_ >= 0) {
            topIndex_ = -1;
            SetDescription({});
            FillSuggestions();
        }
        return;
    }
    topIndex_ = nearest;
    if (index >= 0) {
        SetDescription(text, dictionary_.GetItem(index)->GetDisplayDescription());
        topIndex_ = nearest + 1;   // the exact match stands on the top line, the list goes on after it
    } else {
        SetDescription(text);
    }
    FillSuggestions();
}

void SuggestionFill::FillSuggestions() {
    filled_ = 0;
    const bool commas = commaMode();
    // The prefix test uses the lower-case shown text against keywords under the collator.
    const std::string word = cp1252::lowerCase(shownText_);
    const std::string bound = word + rules_.highestChar;
    const KeywordCollator& collator = KeywordCollator::instance();
    const int count = dictionary_.Count();
    bool stopped = false;
    for (int column = 0; column < columns_; ++column) {
        for (int row = 0; row < rows_; ++row) {
            const int number = rows_ * column + row;
            const int entry = topIndex_ + number;
            // Numbers run down the columns but slots run across rows: with three columns, column
            // 1, row 0 is number 3 (F4) in slot 1.
            std::string& slot = slotTexts_[row * columns_ + column];
            slot.clear();
            if (stopped || topIndex_ < 0 || entry >= count) continue;
            const TDictionaryItem& item = *dictionary_.GetItem(entry);
            // In comma mode every following entry is listed; otherwise the first keyword outside
            // the word stops the fill, and all later slots stay empty.
            if (!commas && !startsWithWord(collator, item.GetKeyword(), word, bound)) {
                stopped = true;
                continue;
            }
            slot = "[" + keyMark_ + "F" + std::to_string(number + 1) + "]  " + item.GetKeyword() + " = " +
                   item.GetDisplayDescription();
            ++filled_;
        }
    }
    // An exact match on the top line counts as something shown.
    noSuggestions_ = filled_ == 0 && exactIndex_ < 0;
}

int SuggestionFill::numberOfKey(TShortCut key) const {
    // Numbers fill in order, so the filled suggestions are the first ones.
    for (int number = 0; number < filled_; ++number) {
        if (keys_[number] == key) return number;
    }
    return -1;
}

int SuggestionFill::SlotOfKey(TShortCut key) const {
    if (!active_ || topIndex_ < 0) return -1;
    return numberOfKey(key);
}

std::string SuggestionFill::KeywordOfKey(TShortCut key) const {
    // Switched off (hidden temporarily) the slots are stale: no key picks them.
    const int number = SlotOfKey(key);
    if (number < 0) return {};
    const int entry = topIndex_ + number;
    if (entry >= dictionary_.Count()) return {};   // the dictionary changed since the fill
    std::string keyword = dictionary_.GetKeyword(entry);
    AutoReplaceEngine::AdaptCase(typedText_, keyword);
    return keyword;
}

bool SuggestionFill::isWordChar(char c) const {
    // With no rule set, cp1252 letters, digits and "_" are word characters.
    if (rules_.isWordChar) return rules_.isWordChar(c);
    const auto byte = static_cast<uint8_t>(c);
    return cp1252::isLetter(byte) || cp1252::isDigit(byte) || c == '_';
}

int SuggestionFill::blankLeadingNonWord(std::string& text) const {
    int blanked = 0;
    for (char& c : text) {
        if (isWordChar(c)) break;
        // Blanks pass uncounted; the scan stops at the first word character, so " (x" counts 1.
        if (c != ' ') {
            c = ' ';
            ++blanked;
        }
    }
    return blanked;
}

bool SuggestionFill::commaMode() const {
    const size_t length = typedText_.size();
    // Needs more than two bytes, so ",," alone is not comma mode but "ab,," is.
    return rules_.autoComplete && length > 2 && typedText_[length - 1] == ',' && typedText_[length - 2] == ',';
}

} // namespace tv
