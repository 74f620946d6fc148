/*
 * Keeps the open dictionary's entries in a KeywordSlots container ordered by collator sort keys,
 * each slot holding a raw pointer the list owns, next to the file header and a running character
 * total. Add, AddOrFind, ReplaceAt and RemoveAt change totalChars_ by charsOf of every entry they
 * take in or hand back, so TotalChars always matches the entries held. An entry leaves its
 * caller's unique_ptr only after its insert has succeeded. LoadFromStream reads the header and
 * then records until one fails to read; SaveToStream writes the header and then every entry with
 * link index 0.
 */
#include "store/core/TDictionaryList.h"

#include <algorithm>
#include <new>

#include "store/core/DictionaryFile.h"
#include "store/core/Exceptions.h"
#include "store/core/KeywordCollator.h"
#include "store/core/ProgressSink.h"
#include "store/core/ShortcutList.h"
#include "store/core/Stream.h"

namespace tv {
namespace {

// Progress range while loading; positions are worked out from stream bytes read, not from records.
constexpr int kLoadSteps = 10;
// Progress range while saving; positions are worked out from entries written.
constexpr int kSaveSteps = 25;

// Sort keys and comparisons both come from this one instance, so keys stored at insert and keys
// probed later order the same way.
const KeywordCollator& collator() { return KeywordCollator::instance(); }

// One buffer for the probe keys of a thread, so a lookup does not allocate.
std::string& probeKey(std::string_view keyword) {
    // The same buffer is returned on every call of a thread, so each caller has to finish with the
    // key before it calls probeKey again.
    thread_local std::string key;
    collator().sortKey(keyword, key);
    return key;
}

} // namespace

// Clearing at construction gives the new list a cleared header, not just empty slots.
TDictionaryList::TDictionaryList() { Clear(); }

TDictionaryList::~TDictionaryList() { Clear(); }

void TDictionaryList::Clear() {
    // The entries are deleted before the slots are cleared, because after clear() the pointers to
    // them are gone.
    slots_.forEachItem([](TDictionaryItem* item) { delete item; });
    slots_.clear();
    header_.clear();
    totalChars_ = 0;
}

void TDictionaryList::checkIndex(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

TDictionaryItem* TDictionaryList::GetItem(int index) const {
    checkIndex(index);
    return slots_.at(index).item;
}

// Unchecked variant, for callers that have already checked the index or know it is in range.
std::string_view TDictionaryList::keywordAt(int index) const {
    return slots_.at(index).keyword();
}

std::string TDictionaryList::GetKeyword(int index) const {
    checkIndex(index);
    return std::string(keywordAt(index));
}

std::string_view TDictionaryList::KeywordAt(int index) const {
    checkIndex(index);
    return keywordAt(index);
}

// Counts the keyword, the displayed description and the text, so an entry with an empty
// description still counts what is shown in its place.
int64_t TDictionaryList::charsOf(const TDictionaryItem& item) {
    return static_cast<int64_t>(item.GetKeyword().size() + item.DisplayDescriptionLength() + item.GetText().size());
}

int TDictionaryList::Add(std::unique_ptr<TDictionaryItem>& item) {
    if (!item) return -1;
    // Normalises before the probe key is built, so the key stored and the keys of later lookups
    // are made from the same form.
    item->SetKeyword(item->GetKeyword());
    try {
        const std::string& key = probeKey(item->GetKeyword());
        bool equal = false;
        // lowerBound gives the first slot whose key is not below key; equal tells whether that
        // slot's key matches it.
        const int position = slots_.lowerBound(key, equal);
        if (equal) return -1;
        slots_.insert(position, item.get(), key);
        totalChars_ += charsOf(*item);
        // Released only after the insert and the total have succeeded, so a bad_alloc before this
        // point leaves the entry with the caller.
        item.release();
        return position;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

int TDictionaryList::AddOrFind(std::unique_ptr<TDictionaryItem>& item, bool& added) {
    added = false;
    if (!item) return -1;
    item->SetKeyword(item->GetKeyword());
    try {
        const std::string& key = probeKey(item->GetKeyword());
        bool equal = false;
        const int position = slots_.lowerBound(key, equal);
        // The existing entry's position is returned and item is not touched, so the caller still
        // owns its duplicate.
        if (equal) return position;
        slots_.insert(position, item.get(), key);
        totalChars_ += charsOf(*item);
        item.release();
        added = true;
        return position;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

std::unique_ptr<TDictionaryItem> TDictionaryList::ReplaceAt(int index, std::unique_ptr<TDictionaryItem>& item) {
    checkIndex(index);
    if (!item) throw EListError("No entry to put in place");
    // The slot keeps its sort key, so the keyword must be the one it was made from.
    if (item->GetKeyword() != keywordAt(index)) {
        const std::string keyword = TDictionaryItem::NormaliseKeyword(item->GetKeyword());
        if (keyword != keywordAt(index)) {
            throw EListError("Keyword \"" + keyword + "\" does not belong at position " + std::to_string(index));
        }
        item->SetKeyword(keyword);
    }
    // The slot keeps its position and sort key; only the pointer is swapped, and the old entry now
    // belongs to old.
    std::unique_ptr<TDictionaryItem> old(slots_.replace(index, item.get()));
    // Adjusted by the difference: with an old entry of 20 characters and a new one of 25, the
    // total grows by 5.
    totalChars_ += charsOf(*item) - charsOf(*old);
    item.release();
    return old;
}

int TDictionaryList::IndexOfKeyword(std::string_view keyword) const {
    bool equal = false;
    // The temporary normalised string lives until the end of this statement, long enough for
    // probeKey to build the key from it.
    const int position = slots_.lowerBound(probeKey(TDictionaryItem::NormaliseKeyword(keyword)), equal);
    return equal ? position : -1;
}

int TDictionaryList::FindNearest(std::string_view key) const {
    const int count = Count();
    if (count == 0) return -1;
    bool equal = false;
    // key is not normalised here; lowerBound may return Count() when key sorts after every
    // keyword.
    int index = slots_.lowerBound(probeKey(key), equal);
    // The key may sort before the start of the keyword found while the next keyword begins with
    // it (an accented first keyword, say): look one entry ahead, no further.
    if (!key.empty() && index + 1 < count) {
        const size_t length = key.size();
        if (collator().compare(key, keywordAt(index).substr(0, length)) < 0 &&
            collator().compare(key, keywordAt(index + 1).substr(0, length)) == 0) {
            ++index;
        }
    }
    // Clamps the past-the-end result: with 5 entries and a key beyond all of them, position 4 is
    // returned.
    return index >= count ? count - 1 : index;
}

std::unique_ptr<TDictionaryItem> TDictionaryList::Remove(const TDictionaryItem* item) {
    // Found by pointer identity; a null pointer or an entry of another list gives nullptr without
    // throwing.
    const int position = item ? slots_.positionOf(item) : -1;
    if (position < 0) return nullptr;
    return RemoveAt(position);
}

std::unique_ptr<TDictionaryItem> TDictionaryList::RemoveAt(int index) {
    checkIndex(index);
    // The slot hands back its pointer, which the returned unique_ptr now owns.
    std::unique_ptr<TDictionaryItem> item(slots_.erase(index));
    totalChars_ -= charsOf(*item);
    return item;
}

bool TDictionaryList::Locked() const { return (header_.flags() & TDictionaryHeader::kLockedFlag) != 0; }

void TDictionaryList::SetLocked(bool locked) {
    const uint16_t flags = header_.flags();
    // Only the locked bit changes; every other header flag keeps its value.
    header_.setFlags(locked ? (flags | TDictionaryHeader::kLockedFlag)
                            : (flags & ~TDictionaryHeader::kLockedFlag));
}

std::array<std::string, 3> TDictionaryList::GetInfoLines() const {
    std::array<std::string, 3> lines;
    for (int i = 0; i < 3; ++i) {
        lines[i] = header_.string(TDictionaryHeader::kInfoLineOffsets[i], TDictionaryHeader::kInfoLineCapacity);
    }
    return lines;
}

void TDictionaryList::SetInfoLines(std::string_view line1, std::string_view line2, std::string_view line3) {
    const std::string_view lines[3] = {line1, line2, line3};
    for (int i = 0; i < 3; ++i) {
        header_.setString(TDictionaryHeader::kInfoLineOffsets[i], TDictionaryHeader::kInfoLineCapacity, lines[i]);
    }
}

std::string TDictionaryList::GetFileName() const {
    return header_.string(TDictionaryHeader::kFileNameOffset, TDictionaryHeader::kFileNameCapacity);
}

void TDictionaryList::SetFileName(std::string_view fileName) {
    header_.setString(TDictionaryHeader::kFileNameOffset, TDictionaryHeader::kFileNameCapacity, fileName);
    // The name is stored, cut to capacity, before the check, so the shortened name stays in the
    // header even when this throws.
    if (fileName.size() > TDictionaryHeader::kFileNameCapacity) {
        throw EListError("Filename cannot exceed 40 characters.");
    }
}

LoadResult TDictionaryList::LoadFromStream(Stream& stream, const LoadOptions& options) {
    // A main load empties the list before reading the header, so a header that fails to read
    // leaves the list empty; a linked load keeps its entries and never copies the header it read.
    if (options.linkIndex == 0) Clear();
    HeaderRead read = ReadDictionaryHeader(stream);
    if (options.linkIndex == 0) header_ = read.header;

    LoadResult result;
    result.headerVersion = read.version;
    // Set to the header's end first, so a headerOnly load reports where the records would begin.
    result.stoppedAt = stream.position();
    if (!options.headerOnly) loadRecords(stream, options, read.version != 7, result);
    // Clamped at 0: with a 1000-byte stream stopped at 950, bytesLeft is 50.
    result.bytesLeft = std::max<int64_t>(0, stream.size() - result.stoppedAt);
    return result;
}

void TDictionaryList::loadRecords(Stream& stream, const LoadOptions& options, bool oldRecords,
                                  LoadResult& result) {
    ProgressSink* progress = options.progress;
    double step = 0;
    int64_t nextUpdate = 0;
    if (progress) {
        progress->setRange(0, kLoadSteps);
        progress->setPosition(1);
        step = static_cast<double>(stream.size()) / kLoadSteps;
        // Example: a 1000-byte stream gives a step of 100, so the first update comes once 100
        // bytes have been read.
        nextUpdate = RoundHalfToEven(step);
    }
    for (;;) {
        const int64_t recordStart = stream.position();
        auto entry = std::make_unique<TDictionaryItem>();
        // Reading stops only here, at the end of the stream as well as at a damaged record;
        // stoppedAt then points at the start of the record that failed.
        if (!entry->ReadFromStream(stream, oldRecords)) {
            result.stoppedAt = recordStart;
            return;
        }
        // Every loaded entry takes the list's locked state and the link number of its file.
        entry->SetLocked(Locked());
        entry->SetLinkIndex(options.linkIndex);
        TDictionaryItem* added = entry.get();
        // A duplicate that Add refuses stays in entry and is freed at the end of this pass; only
        // entries that were added have their shortcut registered, and one the shortcut list
        // refuses is set to 0.
        if (Add(entry) >= 0 && options.shortcuts &&
            !options.shortcuts->add(std::to_string(added->GetShortCut()))) {
            added->SetShortCut(0);
        }
        // Events may run other commands: nothing of the list is held across this step.
        if (progress && stream.position() >= nextUpdate) {
            const int position = std::min(kLoadSteps, RoundHalfToEven(static_cast<double>(stream.position()) / step));
            progress->setPosition(position);
            // Example with step 100: at byte 230 the position becomes 2 and the next update waits
            // for byte 300.
            nextUpdate = RoundHalfToEven((position + 1) * step);
            progress->processEvents();
        }
    }
}

void TDictionaryList::SaveToStream(Stream& stream, ProgressSink* progress) const {
    WriteDictionaryHeader(stream, header_);
    double step = 0;
    int nextUpdate = 0;
    if (progress) {
        progress->setRange(0, kSaveSteps);
        progress->setPosition(0);
        step = static_cast<double>(Count()) / kSaveSteps;
        // Example: 100 entries give a step of 4, so positions 1, 2 and so on are shown at entries
        // 4, 8 and so on; an empty list runs no pass.
        nextUpdate = RoundHalfToEven(step);
    }
    // By index, Count read again each time: the events of a progress step may change the list.
    for (int i = 0; i < Count(); ++i) {
        if (progress && i >= nextUpdate) {
            const int position = std::min(kSaveSteps, RoundHalfToEven(i / step));
            progress->setPosition(position);
            nextUpdate = RoundHalfToEven((position + 1) * step);
            progress->processEvents();
            // The events may have removed entries, leaving i past the end.
            if (i >= Count()) break;
        }
        const TDictionaryItem& entry = *slots_.at(i).item;
        // Entries from linked dictionaries are left out of this file.
        if (entry.GetLinkIndex() != 0) continue;
        // The header and the entries before this one are already in the stream when this throws.
        if (!entry.WriteToStream(stream)) throw Exception(kErrorWritingToFileMessage);
    }
}

} // namespace tv
