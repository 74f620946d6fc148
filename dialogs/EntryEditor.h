#pragma once
// The entry editor as the entry commands see it: edit one entry in a modal dialog.
#include <cstdint>
#include <string>

namespace tv {

class TDictionaryItem;

// Which fields the editor lets the user change, and how it starts.
using TEntryEditMode = uint8_t;
namespace editmode {
constexpr TEntryEditMode All = 1;           // stands for Keyword, Shortcut, Description and Text
constexpr TEntryEditMode Keyword = 2;
constexpr TEntryEditMode Shortcut = 4;      // the Shortcut button is enabled
constexpr TEntryEditMode Description = 8;
constexpr TEntryEditMode Text = 16;         // without it the text is read-only, no edit buttons
constexpr TEntryEditMode NoTags = 32;       // no tag menu, and OK skips the brace check
constexpr TEntryEditMode OkEnabled = 64;    // OK enabled from the start, else by the first change
} // namespace editmode

class EntryEditor {
public:
    virtual ~EntryEditor() = default;
    // True when the user confirmed with OK; only then, and only the fields the mode allows, are
    // written back into the entry.
    virtual bool EditDictionaryItem(TDictionaryItem& item, TEntryEditMode mode, const std::string& title) = 0;
};

} // namespace tv
