#pragma once
// The 212-byte dictionary file header, in clear, in the version-7 layout. Fields that the list
// does not interpret stay exactly as read so that a file written back keeps them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

class TDictionaryHeader {
public:
    static constexpr size_t kSize = 212;
    static constexpr uint16_t kVersion = 7;

    // Field offsets of the version-7 (and version-6) layout.
    static constexpr size_t kHeaderSizeOffset = 0;
    static constexpr size_t kVersionOffset = 2;
    static constexpr size_t kCrcOffset = 4;
    static constexpr size_t kFlagsOffset = 6;
    static constexpr size_t kInfoLineOffsets[3] = {14, 55, 96};
    static constexpr size_t kInfoLineCapacity = 40;
    static constexpr size_t kReservedStringOffset = 137;
    static constexpr size_t kReservedStringCapacity = 16;
    static constexpr size_t kFileNameOffset = 154;
    static constexpr size_t kFileNameCapacity = 40;
    static constexpr size_t kLastReservedStringOffset = 195;

    static constexpr uint16_t kLockedFlag = 0x0001;

    // A cleared header: all zero but HeaderSize 212 and Version 7.
    TDictionaryHeader() { clear(); }
    void clear();

    uint16_t word(size_t offset) const;
    void setWord(size_t offset, uint16_t value);
    // A string[capacity] field: a length byte (clamped to the capacity), then the characters.
    std::string string(size_t offset, size_t capacity) const;
    // Writes the length byte and the characters, cut to the capacity; the bytes after them stay.
    void setString(size_t offset, size_t capacity, std::string_view value);

    uint16_t flags() const { return word(kFlagsOffset); }
    void setFlags(uint16_t flags) { setWord(kFlagsOffset, flags); }

    const std::array<uint8_t, kSize>& bytes() const { return bytes_; }
    std::array<uint8_t, kSize>& bytes() { return bytes_; }

    bool operator==(const TDictionaryHeader&) const = default;

private:
    std::array<uint8_t, kSize> bytes_{};
};

} // namespace tv
