/*
 * Reads and writes header fields in place in the byte array: words are little-endian, and strings
 * are a length byte followed by up to capacity characters.
 */
#include "store/core/TDictionaryHeader.h"

#include <algorithm>
#include <cstring>

namespace tv {

void TDictionaryHeader::clear() {
    bytes_.fill(0);
    setWord(kHeaderSizeOffset, kSize);
    setWord(kVersionOffset, kVersion);
}

uint16_t TDictionaryHeader::word(size_t offset) const {
    // offset + 1 must be below kSize.
    return static_cast<uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
}

void TDictionaryHeader::setWord(size_t offset, uint16_t value) {
    bytes_[offset] = static_cast<uint8_t>(value);
    bytes_[offset + 1] = static_cast<uint8_t>(value >> 8);
}

std::string TDictionaryHeader::string(size_t offset, size_t capacity) const {
    // The 40-character field at offset 14 spans bytes 14..54, so a damaged length byte of 200
    // yields only 40 characters and never reaches the next field at 55.
    const size_t length = std::min<size_t>(bytes_[offset], capacity);
    return std::string(reinterpret_cast<const char*>(bytes_.data() + offset + 1), length);
}

void TDictionaryHeader::setString(size_t offset, size_t capacity, std::string_view value) {
    const size_t length = std::min(value.size(), capacity);
    bytes_[offset] = static_cast<uint8_t>(length);
    std::memcpy(bytes_.data() + offset + 1, value.data(), length);
}

} // namespace tv
