#pragma once
// Byte builders for dictionary-file fixtures: headers of versions 5, 6 and 7 and entry records of
// formats 5, 6 and 7, laid out by hand so that the tests do not lean on the writer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/core/DictionaryFile.h"

namespace tv::test {

inline std::string le16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
inline std::string le32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16), static_cast<char>(u >> 24)};
}

// Puts a string[capacity] field (length byte, characters, zeros up to the capacity) at offset.
inline void putField(std::string& bytes, size_t offset, size_t capacity, std::string_view value,
                     int lengthByte = -1) {
    bytes[offset] = static_cast<char>(lengthByte >= 0 ? lengthByte : static_cast<int>(value.size()));
    bytes.replace(offset + 1, value.size(), value);
}

// A header in clear (CRC field ignored) as it goes to disk: CRC computed, scrambled.
inline std::string scrambled(std::string clear) {
    clear[4] = clear[5] = 0;
    const uint16_t crc = CalcCrc16(clear.data(), clear.size());
    ScrambleHeader(clear.data(), clear.size(), crc);
    clear.replace(4, 2, le16(crc));
    return clear;
}

// A clear version-7 (or 6) header with the usual fields.
inline std::string clearHeader(uint16_t version = 7, uint16_t flags = 0, std::string_view info1 = "",
                               std::string_view fileName = "") {
    std::string h(212, '\0');
    h.replace(0, 2, le16(212));
    h.replace(2, 2, le16(version));
    h.replace(6, 2, le16(flags));
    putField(h, 14, 40, info1);
    putField(h, 154, 40, fileName);
    return h;
}

inline std::string header(uint16_t version = 7, uint16_t flags = 0) {
    return scrambled(clearHeader(version, flags));
}

// Format 7 with a given L (text length + 1) and the bytes that follow it.
inline std::string record7Raw(uint16_t shortCut, uint16_t flags, std::string_view keyword,
                              std::string_view description, int32_t lengthPlusOne, std::string_view after) {
    std::string r = le16(shortCut) + le16(flags);
    r += static_cast<char>(keyword.size());
    r += keyword;
    r += static_cast<char>(description.size());
    r += description;
    r += le32(lengthPlusOne);
    r += after;
    return r;
}

inline std::string record7(std::string_view keyword, std::string_view text, std::string_view description = "",
                           uint16_t shortCut = 0, uint16_t flags = 0) {
    return record7Raw(shortCut, flags, keyword, description, static_cast<int32_t>(text.size() + 1),
                      std::string(text) + '\0');
}

// Formats 5 and 6: a fixed part, then text and terminator. Length bytes and the size, version
// and length words may be set explicitly to build damaged records.
struct OldRecord {
    int format = 6;
    uint16_t shortCut = 0;
    uint16_t flags = 0;
    std::string keyword;
    std::string description;
    std::string text;
    int keywordLengthByte = -1;
    int descriptionLengthByte = -1;
    std::optional<uint16_t> sizeWord;        // default: the format's size
    std::optional<uint16_t> versionWord;     // default: the format
    std::optional<int32_t> lengthPlusOne;    // default: text length + 1

    explicit OldRecord(int recordFormat, std::string keywordBytes = "", std::string textBytes = "")
        : format(recordFormat), keyword(std::move(keywordBytes)), text(std::move(textBytes)) {}
    OldRecord& withShortCut(uint16_t v) { shortCut = v; return *this; }
    OldRecord& withFlags(uint16_t v) { flags = v; return *this; }
    OldRecord& withDescription(std::string v) { description = std::move(v); return *this; }
    OldRecord& withLengthBytes(int keywordByte, int descriptionByte) {
        keywordLengthByte = keywordByte;
        descriptionLengthByte = descriptionByte;
        return *this;
    }
    OldRecord& withSizeWord(uint16_t v) { sizeWord = v; return *this; }
    OldRecord& withVersionWord(uint16_t v) { versionWord = v; return *this; }
    OldRecord& withLengthPlusOne(int32_t v) { lengthPlusOne = v; return *this; }
};

inline std::string oldRecord(const OldRecord& r) {
    const size_t size = r.format == 5 ? 102 : 126;
    const size_t keywordCapacity = r.format == 5 ? 8 : 32;
    std::string bytes(size, '\0');
    bytes.replace(0, 2, le16(r.sizeWord.value_or(static_cast<uint16_t>(size))));
    bytes.replace(2, 2, le16(r.versionWord.value_or(static_cast<uint16_t>(r.format))));
    bytes.replace(4, 2, le16(r.shortCut));
    bytes.replace(6, 2, le16(r.flags));
    const int32_t l = r.lengthPlusOne.value_or(static_cast<int32_t>(r.text.size() + 1));
    bytes.replace(8, 4, le32(l));
    putField(bytes, 12, keywordCapacity, r.keyword.substr(0, keywordCapacity), r.keywordLengthByte);
    putField(bytes, 12 + keywordCapacity + 1, 80, r.description.substr(0, 80), r.descriptionLengthByte);
    if (l > 0) bytes += r.text + '\0';
    return bytes;
}

// A clear version-5 header: 208 bytes.
inline std::string clearHeader5(uint16_t flags = 0) {
    std::string h(208, '\0');
    h.replace(0, 2, le16(208));
    h.replace(2, 2, le16(5));
    h.replace(6, 2, le16(flags));
    return h;
}

} // namespace tv::test
