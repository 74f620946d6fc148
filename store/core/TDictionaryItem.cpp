#include "store/core/TDictionaryItem.h"

#include <algorithm>

#include "store/core/Cp1252.h"
#include "store/core/Stream.h"

namespace tv {
namespace {

constexpr size_t kDisplayTextBytes = 80;

} // namespace

std::string_view TDictionaryItem::Trim(std::string_view value) {
    size_t begin = 0, end = value.size();
    while (begin < end && static_cast<uint8_t>(value[begin]) <= 32) ++begin;
    while (end > begin && static_cast<uint8_t>(value[end - 1]) <= 32) --end;
    return value.substr(begin, end - begin);
}

std::string TDictionaryItem::NormaliseKeyword(std::string_view keyword) {
    // The case tables never map a byte to or from 0..32, so lower-casing and trimming commute.
    return cp1252::lowerCase(Trim(keyword));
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
    description_ = std::string(Trim(description));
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

} // namespace tv
