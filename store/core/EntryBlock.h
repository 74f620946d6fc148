#pragma once
// The block that carries whole entries between dictionaries and running copies of the program:
// a signed 32-bit count N, N entry records as the dictionary file stores them, and a 32-bit 0.
// The link index is not carried: a pasted entry belongs to the dictionary it lands in.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/core/Stream.h"

namespace tv {

class TDictionaryItem;

inline constexpr const char* kEntryClipboardFormat = "Tavelkorn Dictionary Entry 7";

// The block for the entries in order; none when a record cannot be written.
std::optional<std::string> WriteEntryBlock(const std::vector<const TDictionaryItem*>& entries);

// Reads a block one record at a time, so that a damaged record ends the reading there and
// everything before it is kept.
class EntryBlockReader {
public:
    explicit EntryBlockReader(std::string block);
    // The count the block claims: 0 for a block under 5 bytes; may exceed the records present.
    int32_t Count() const { return count_; }
    // The next record into entry; false (entry cleared) when it is cut off or damaged.
    bool Next(TDictionaryItem& entry);

private:
    MemoryStream stream_;
    int32_t count_ = 0;
};

} // namespace tv
