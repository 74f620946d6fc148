#pragma once
// One open dictionary: its entries sorted by keyword (case ignored, duplicates refused), the file
// header it was read from, and the reader and writer of the dictionary file.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "store/core/KeywordSlots.h"
#include "store/core/TDictionaryHeader.h"
#include "store/core/TDictionaryItem.h"

namespace tv {

class ProgressSink;
class ShortcutList;
class Stream;

struct LoadOptions {
    bool headerOnly = false;
    ProgressSink* progress = nullptr;
    uint8_t linkIndex = 0;             // 0: the dictionary itself; n: linked dictionary n
    ShortcutList* shortcuts = nullptr;
};

// How far a load got. A damaged file loads partially without an error; this tells where.
struct LoadResult {
    int headerVersion = 0;   // 5, 6 or 7, as the file carried it
    int64_t stoppedAt = 0;   // stream offset where reading stopped: after the last complete record
    int64_t bytesLeft = 0;   // bytes of the stream from there to its end
};

class TDictionaryList {
public:
    TDictionaryList();
    ~TDictionaryList();
    TDictionaryList(const TDictionaryList&) = delete;
    TDictionaryList& operator=(const TDictionaryList&) = delete;

    // Frees every entry; the header becomes a cleared one; TotalChars 0.
    void Clear();
    int Count() const { return slots_.count(); }
    // Raise EListError "List index out of bounds (N)" outside 0..Count()-1.
    TDictionaryItem* GetItem(int index) const;
    // The keyword as the list stored it when the entry was added.
    std::string GetKeyword(int index) const;
    // The same without a copy, valid until the list changes.
    std::string_view KeywordAt(int index) const;

    // Normalises the entry's keyword (also when the add then fails) and inserts it at its place.
    // Takes the entry and returns its position; -1 for a duplicate keyword or no memory, the
    // entry then stays with the caller.
    int Add(std::unique_ptr<TDictionaryItem>& item);
    // Add with one lookup for merging: adds the entry (added true, its new position), or, when an
    // entry with an equal keyword is there, leaves it with the caller and returns that entry's
    // position (added false). -1 (added false) when there was no memory.
    int AddOrFind(std::unique_ptr<TDictionaryItem>& item, bool& added);
    // Puts item in place of the entry at index, whose keyword item's equals once normalised, and
    // hands that entry back: the effect of RemoveAt(index) and then Add(item), TotalChars
    // included, without moving any other entry. EListError outside 0..Count()-1 or when the
    // keywords differ (nothing changes then).
    std::unique_ptr<TDictionaryItem> ReplaceAt(int index, std::unique_ptr<TDictionaryItem>& item);
    // Lower-cased and trimmed, looked up exactly: its position or -1.
    int IndexOfKeyword(std::string_view keyword) const;
    // The position to show while key is being typed (used unchanged); -1 for an empty list.
    int FindNearest(std::string_view key) const;
    // Takes the entry out (found by identity) and hands it back; nullptr when it is not here.
    std::unique_ptr<TDictionaryItem> Remove(const TDictionaryItem* item);
    // The same for the entry at a known position; EListError outside 0..Count()-1.
    std::unique_ptr<TDictionaryItem> RemoveAt(int index);

    int64_t TotalChars() const { return totalChars_; }

    bool Locked() const;
    void SetLocked(bool locked);
    std::array<std::string, 3> GetInfoLines() const;
    // Each line cut to 40 characters, without an error.
    void SetInfoLines(std::string_view line1, std::string_view line2, std::string_view line3);
    std::string GetFileName() const;
    // Stores the first 40 characters; raises EListError "Filename cannot exceed 40 characters."
    // after storing them when the name was longer.
    void SetFileName(std::string_view fileName);
    const TDictionaryHeader& Header() const { return header_; }

    // Reads the header and, unless headerOnly, the records up to the end of the stream. A main
    // load (linkIndex 0) clears the list first; a linked one only adds entries. Raises Exception
    // "Unrecognized file header ..." on a bad header; a damaged record ends the load quietly.
    LoadResult LoadFromStream(Stream& stream, const LoadOptions& options = {});
    // Writes the header and every entry with LinkIndex 0 in keyword order; raises Exception
    // "Error writing to file" on a short write. The list is not changed.
    void SaveToStream(Stream& stream, ProgressSink* progress = nullptr) const;

private:
    static int64_t charsOf(const TDictionaryItem& item);
    void loadRecords(Stream& stream, const LoadOptions& options, bool oldRecords, LoadResult& result);
    std::string_view keywordAt(int index) const;
    void checkIndex(int index) const;

    KeywordSlots slots_;
    TDictionaryHeader header_;
    int64_t totalChars_ = 0;
};

} // namespace tv
