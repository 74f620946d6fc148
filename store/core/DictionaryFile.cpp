/*
 * Reads and writes the dictionary file header. On disk the header is XOR-scrambled with its own
 * CRC-16 as the key, and that key sits unscrambled in bytes 4 and 5. ReadDictionaryHeader
 * unscrambles the first six bytes to learn the version, rewinds, reads the whole header of that
 * version and lets checkHeader verify size, version and CRC. A version-5 header is moved into the
 * TDictionaryHeader layout by convertVersion5. Versions 6 and 7 are read as they are and marked as
 * version 7. WriteDictionaryHeader always writes the current layout.
 */
#include "store/core/DictionaryFile.h"

#include <array>
#include <cstring>

#include "store/core/Exceptions.h"
#include "store/core/Stream.h"

namespace tv {
namespace {

// Table for CRC-16 with polynomial 0x1021, most significant bit first, one entry per high byte.
constexpr std::array<uint16_t, 256> makeCrcTable() {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i << 8;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
        table[i] = static_cast<uint16_t>(crc);
    }
    return table;
}
constexpr std::array<uint16_t, 256> kCrcTable = makeCrcTable();

// Version-5 header: 208 bytes, its fields at their own places.
constexpr size_t kOldHeaderSize = 208;
constexpr size_t kOldReservedWordOffset = 8;
constexpr size_t kOldInfoLineOffsets[3] = {10, 51, 92};
constexpr size_t kOldReservedStringOffset = 133;
constexpr size_t kOldFileNameOffset = 167;
constexpr size_t kReservedWordOffset = 8;

uint16_t word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

[[noreturn]] void refuse() { throw Exception(kUnrecognizedHeaderMessage); }

// Unscrambles a header read with the key, checks size, version and CRC; the CRC field is zeroed.
void checkHeader(uint8_t* bytes, size_t size, uint16_t key, bool (*versionOk)(uint16_t)) {
    ScrambleHeader(bytes, size, key);
    // The first word holds the header's own length, for example 208 for version 5.
    if (word(bytes) != size || !versionOk(word(bytes + 2))) refuse();
    // The CRC is taken with its own field zeroed, as the writer did.
    bytes[4] = bytes[5] = 0;
    if (CalcCrc16(bytes, size) != key) refuse();
}

TDictionaryHeader convertVersion5(const uint8_t* old) {
    TDictionaryHeader header;  // all zero but HeaderSize 212, Version 7
    auto& bytes = header.bytes();
    // The old flags are bytes 6-7.
    std::memcpy(bytes.data() + TDictionaryHeader::kFlagsOffset, old + 6, 2);
    std::memcpy(bytes.data() + kReservedWordOffset, old + kOldReservedWordOffset, 2);
    auto copyString = [&](size_t from, size_t to, size_t capacity) {
        // An old string longer than the new capacity is cut to it, and the length byte is written
        // to match.
        const size_t length = std::min<size_t>(old[from], capacity);
        bytes[to] = static_cast<uint8_t>(length);
        std::memcpy(bytes.data() + to + 1, old + from + 1, length);
    };
    for (int i = 0; i < 3; ++i) {
        copyString(kOldInfoLineOffsets[i], TDictionaryHeader::kInfoLineOffsets[i],
                   TDictionaryHeader::kInfoLineCapacity);
    }
    copyString(kOldReservedStringOffset, TDictionaryHeader::kReservedStringOffset,
               TDictionaryHeader::kReservedStringCapacity);
    copyString(kOldFileNameOffset, TDictionaryHeader::kFileNameOffset, TDictionaryHeader::kFileNameCapacity);
    return header;
}

} // namespace

uint16_t CalcCrc16(const void* buffer, size_t length) {
    const auto* p = static_cast<const uint8_t*>(buffer);
    uint16_t crc = 0;
    for (size_t i = 0; i < length; ++i) crc = static_cast<uint16_t>((crc << 8) ^ kCrcTable[(crc >> 8) ^ p[i]]);
    return crc;
}

void ScrambleHeader(void* buffer, size_t length, uint16_t key) {
    auto* p = static_cast<uint8_t*>(buffer);
    const auto high = static_cast<uint8_t>(key >> 8), low = static_cast<uint8_t>(key);
    for (size_t i = 0; i < length; ++i) p[i] ^= (i % 2 == 0) ? high : low;
}

HeaderRead ReadDictionaryHeader(Stream& stream) {
    const int64_t start = stream.position();
    uint8_t head[6];
    if (stream.read(head, sizeof head) != sizeof head) refuse();
    // The key is stored in clear and so can be read before anything is unscrambled.
    const uint16_t key = word(head + 4);
    ScrambleHeader(head, sizeof head, key);
    const uint16_t version = word(head + 2);
    // Rewinding lets the full read include these six bytes, which the size and CRC checks cover.
    stream.seek(start);

    HeaderRead result;
    result.version = version;
    if (version == 5) {
        uint8_t old[kOldHeaderSize];
        if (stream.read(old, sizeof old) != sizeof old) refuse();
        checkHeader(old, sizeof old, key, [](uint16_t v) { return v == 5; });
        result.header = convertVersion5(old);
    } else if (version == 6 || version == 7) {
        auto& bytes = result.header.bytes();
        if (stream.read(bytes.data(), bytes.size()) != bytes.size()) refuse();
        checkHeader(bytes.data(), bytes.size(), key, [](uint16_t v) { return v == 6 || v == 7; });
        // The version is stamped only after the check passed; HeaderRead.version keeps the one the
        // file carried.
        result.header.setWord(TDictionaryHeader::kVersionOffset, TDictionaryHeader::kVersion);
    } else {
        refuse();
    }
    return result;
}

void WriteDictionaryHeader(Stream& stream, const TDictionaryHeader& header) {
    std::array<uint8_t, TDictionaryHeader::kSize> bytes = header.bytes();
    // The CRC field is zeroed before computing, matching what the reader does before its check.
    bytes[4] = bytes[5] = 0;
    const uint16_t crc = CalcCrc16(bytes.data(), bytes.size());
    ScrambleHeader(bytes.data(), bytes.size(), crc);
    // After scrambling, the key goes into bytes 4-5 in clear, low byte first, where the reader
    // takes it from.
    bytes[4] = static_cast<uint8_t>(crc);
    bytes[5] = static_cast<uint8_t>(crc >> 8);
    if (stream.write(bytes.data(), bytes.size()) != bytes.size()) throw Exception(kErrorWritingToFileMessage);
}

} // namespace tv
