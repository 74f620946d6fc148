#include "store/core/TDictionaryItem.h"
#include "store/core/TextUtils.h"

#include <algorithm>
#include <cstring>

#include "store/core/Cp1252.h"
#include "store/core/Stream.h"

namespace tv {
namespace {

constexpr size_t kDisplayTextBytes = 80;

// Texts up to this size are read straight away: a damaged length of that order costs a small
// allocation at worst. Longer texts are first checked against the bytes the stream has left, so
// a hostile length never allocates gigabytes before the short read.
constexpr uint32_t kUncheckedTextBytes = 64 * 1024;

// The fixed part of a record of the older formats.
struct OldLayout {
    size_t size;
    size_t keywordOffset, keywordCapacity;
    size_t descriptionOffset, descriptionCapacity;
};
constexpr OldLayout kFormat5{102, 12, 8, 21, 80};
constexpr OldLayout kFormat6{126, 12, 32, 45, 80};
constexpr size_t kMaxOldRecord = 126;

uint16_t word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int32_t int32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}
void putWord(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void putInt32(uint8_t* p, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

bool readAll(Stream& stream, void* buffer, size_t count) {
    return count == 0 || stream.read(buffer, count) == count;
}

// A keyword or description ends at its first zero byte, as the format-7 reader reads it back:
// an entry that held one would change, or collide with another, at the next save and reopen.
std::string_view upToZero(std::string_view bytes) {
    const size_t zero = bytes.find('\0');
    return zero == std::string_view::npos ? bytes : bytes.substr(0, zero);
}

// A length byte above its field's capacity would reach into the next field: clamp it.
std::string oldString(const uint8_t* field, size_t capacity) {
    const size_t length = std::min<size_t>(field[0], capacity);
    return std::string(upToZero(std::string_view(reinterpret_cast<const char*>(field + 1), length)));
}

} // namespace

std::string_view TDictionaryItem::Trim(std::string_view value) { return TrimText(value); }

// Control bytes at the ends go first, so that only a zero inside the value ends it.
std::string_view TDictionaryItem::TrimUpToZero(std::string_view value) { return Trim(upToZero(Trim(value))); }

std::string TDictionaryItem::NormaliseKeyword(std::string_view keyword) {
    // The case tables never map a byte to or from 0..32, so lower-casing and trimming commute.
    return cp1252::lowerCase(TrimUpToZero(keyword));
}

void TDictionaryItem::Clear() {
    keyword_.clear();
    description_.clear();
    text_.clear();
    shortCut_ = 0;
    linkIndex_ = 0;
}

void TDictionaryItem::Assign(const TDictionaryItem& source) {
    if (&source == this) return;
    shortCut_ = source.shortCut_;
    flags_ = source.flags_;
    keyword_ = source.keyword_;
    description_ = source.description_;
    linkIndex_ = source.linkIndex_;
    text_ = source.text_;
}

void TDictionaryItem::SetKeyword(std::string_view keyword) { keyword_ = NormaliseKeyword(keyword); }

void TDictionaryItem::SetDescription(std::string_view description) {
    description_ = std::string(TrimUpToZero(description));
}

std::string TDictionaryItem::GetDisplayDescription() const {
    const std::string_view trimmed = Trim(description_);
    if (!trimmed.empty()) return std::string(trimmed);
    std::string shown = text_.substr(0, kDisplayTextBytes);
    for (char& c : shown) {
        if (static_cast<uint8_t>(c) < 32) c = ' ';
    }
    return shown;
}

size_t TDictionaryItem::DisplayDescriptionLength() const {
    const size_t trimmed = Trim(description_).size();
    return trimmed != 0 ? trimmed : std::min(text_.size(), kDisplayTextBytes);
}

void TDictionaryItem::TextToStream(MemoryStream& stream) const {
    stream.writeBuffer(text_.data(), text_.size() + 1);  // c_str's zero comes along
}

void TDictionaryItem::SetTextFromStream(MemoryStream& stream) {
    const int64_t size = stream.size();
    if (size <= 1) {
        text_.clear();
        return;
    }
    text_.resize(static_cast<size_t>(size - 1));
    stream.seek(0);
    stream.readBuffer(text_.data(), text_.size());
}

void TDictionaryItem::SetLocked(bool locked) {
    flags_ = locked ? (flags_ | kLockedFlag) : (flags_ & ~kLockedFlag);
}

bool TDictionaryItem::WriteToStream(Stream& stream) const {
    const size_t keywordLength = std::min(keyword_.size(), kMaxRecordString);
    const size_t descriptionLength = std::min(description_.size(), kMaxRecordString);
    uint8_t fields[4 + 1 + kMaxRecordString + 1 + kMaxRecordString + 4];
    uint8_t* p = fields;
    putWord(p, shortCut_);
    putWord(p + 2, flags_);
    p += 4;
    *p++ = static_cast<uint8_t>(keywordLength);
    std::memcpy(p, keyword_.data(), keywordLength);
    p += keywordLength;
    *p++ = static_cast<uint8_t>(descriptionLength);
    std::memcpy(p, description_.data(), descriptionLength);
    p += descriptionLength;
    putInt32(p, static_cast<int32_t>(text_.size() + 1));
    p += 4;
    const size_t fieldBytes = static_cast<size_t>(p - fields);
    if (stream.write(fields, fieldBytes) != fieldBytes) return false;
    // The text and its terminating zero (c_str's).
    return stream.write(text_.c_str(), text_.size() + 1) == text_.size() + 1;
}

bool TDictionaryItem::ReadFromStream(Stream& stream, bool oldFile) {
    Clear();
    bool ok = false;
    try {
        ok = readRecord(stream, oldFile);
    } catch (...) {
        ok = false;
    }
    if (!ok) Clear();
    return ok;
}

bool TDictionaryItem::ReadFromMemoryStream(MemoryStream& stream) { return ReadFromStream(stream, false); }

bool TDictionaryItem::readRecord(Stream& stream, bool oldFile) {
    int32_t textLengthPlusOne = 0;
    const bool fieldsRead = oldFile ? readOldFixedPart(stream, textLengthPlusOne)
                                    : readRecordFields(stream, textLengthPlusOne);
    return fieldsRead && readText(stream, textLengthPlusOne);
}

bool TDictionaryItem::readOldFixedPart(Stream& stream, int32_t& textLengthPlusOne) {
    uint8_t fixed[kMaxOldRecord];
    if (!readAll(stream, fixed, 4)) return false;
    const uint16_t version = word(fixed + 2);
    // A version word of 7 here carries no text length where format 7 has it: a bad record.
    const OldLayout* layout = version == 5 ? &kFormat5 : version == 6 ? &kFormat6 : nullptr;
    if (!layout || !readAll(stream, fixed + 4, layout->size - 4)) return false;
    if (word(fixed) != layout->size) return false;
    textLengthPlusOne = int32(fixed + 8);
    if (textLengthPlusOne < 0) return false;
    shortCut_ = word(fixed + 4);
    flags_ = word(fixed + 6);
    keyword_ = oldString(fixed + layout->keywordOffset, layout->keywordCapacity);
    description_ = oldString(fixed + layout->descriptionOffset, layout->descriptionCapacity);
    return true;
}

bool TDictionaryItem::readRecordFields(Stream& stream, int32_t& textLengthPlusOne) {
    uint8_t head[4];
    if (!readAll(stream, head, 4)) return false;
    uint8_t length = 0;
    char bytes[kMaxRecordString];
    if (!readAll(stream, &length, 1) || !readAll(stream, bytes, length)) return false;
    keyword_.assign(upToZero(std::string_view(bytes, length)));
    if (!readAll(stream, &length, 1) || !readAll(stream, bytes, length)) return false;
    description_.assign(upToZero(std::string_view(bytes, length)));
    uint8_t lengthField[4];
    if (!readAll(stream, lengthField, 4)) return false;
    shortCut_ = word(head);
    flags_ = word(head + 2);
    textLengthPlusOne = int32(lengthField);
    return true;
}

bool TDictionaryItem::readText(Stream& stream, int32_t textLengthPlusOne) {
    if (textLengthPlusOne <= 0) return true;  // no text, no terminating byte
    const auto textBytes = static_cast<uint32_t>(textLengthPlusOne - 1);
    if (textBytes > kUncheckedTextBytes && static_cast<int64_t>(textBytes) > stream.remaining()) return false;
    // The text and the byte after it, whose value is not examined, in one read.
    text_.resize(static_cast<size_t>(textBytes) + 1);
    if (!readAll(stream, text_.data(), text_.size())) return false;
    text_.pop_back();
    return true;
}

} // namespace tv
