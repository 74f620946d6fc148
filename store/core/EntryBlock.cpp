/*
 * Packs dictionary entries into a byte block and reads them back. A block is a little-endian int32
 * count, each entry as TDictionaryItem writes it, and a trailing zero int32. EntryBlockReader
 * reads the count in its constructor, and each Next call reads one entry.
 */
#include "store/core/EntryBlock.h"

#include "store/core/TDictionaryItem.h"

namespace tv {
namespace {

void writeInt32(MemoryStream& stream, int32_t value) {
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    stream.writeBuffer(bytes, 4);
}

} // namespace

std::optional<std::string> WriteEntryBlock(const std::vector<const TDictionaryItem*>& entries) {
    MemoryStream stream;
    writeInt32(stream, static_cast<int32_t>(entries.size()));
    for (const TDictionaryItem* entry : entries) {
        // A null entry or a failed write abandons the whole block.
        if (!entry || !entry->WriteToStream(stream)) return std::nullopt;
    }
    writeInt32(stream, 0);
    return stream.data();
}

EntryBlockReader::EntryBlockReader(std::string block) : stream_(std::move(block)) {
    // A block shorter than the count plus one byte leaves count_ untouched here.
    if (stream_.size() < 5) return;
    uint8_t bytes[4];
    stream_.readBuffer(bytes, 4);
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    count_ = static_cast<int32_t>(value);
}

bool EntryBlockReader::Next(TDictionaryItem& entry) { return entry.ReadFromMemoryStream(stream_); }

} // namespace tv
