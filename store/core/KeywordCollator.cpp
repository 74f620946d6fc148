/*
 * Builds and compares keyword order keys with one ICU collator. Each keyword is lower-cased byte
 * by byte through a cp1252 table and widened to UTF-16 before ICU sees it. sortKey appends the
 * lower-cased bytes after the ICU key, and compare breaks ICU ties on those same bytes, so both
 * give the same order. compareSortKeys orders keys built by sortKey, and keywordOfSortKey recovers
 * the lower-cased keyword from such a key.
 */
#include "store/core/KeywordCollator.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include <unicode/ucol.h>

#include "store/core/Cp1252.h"

namespace tv {
namespace {

// Keywords are short; longer ones (any length may come from scripts) use the heap.
constexpr size_t kInlineChars = 256;

// Per byte: its lower-case byte and that byte's UTF-16 code unit (every cp1252 character is one).
struct LowerTables {
    uint8_t lowerByte[256];
    UChar lowerUnit[256];
    // Built once. lowerUnit holds the UTF-16 unit of the lower-cased byte, so each input byte maps
    // to its lowered character in a single lookup.
    LowerTables() {
        for (int b = 0; b < 256; ++b) {
            lowerByte[b] = cp1252::toLower(static_cast<uint8_t>(b));
            lowerUnit[b] = static_cast<UChar>(cp1252::toUnicode(lowerByte[b]));
        }
    }
};
// A function-local static: keys may be needed during the static initialisation of other files.
const LowerTables& lowerTables() {
    static const LowerTables tables;
    return tables;
}

// The lower-cased keyword as UTF-16.
class LowerUtf16 {
public:
    // data_ points into this object's own inline_ or heap_, chosen by length; a 300-byte keyword
    // goes to heap_.
    explicit LowerUtf16(std::string_view bytes) : size_(bytes.size()) {
        UChar* out = inline_;
        if (size_ > kInlineChars) {
            heap_.resize(size_);
            out = heap_.data();
        }
        const LowerTables& lower = lowerTables();
        for (size_t i = 0; i < size_; ++i) out[i] = lower.lowerUnit[static_cast<uint8_t>(bytes[i])];
        data_ = out;
    }
    const UChar* data() const { return data_; }
    int32_t size() const { return static_cast<int32_t>(size_); }

private:
    UChar inline_[kInlineChars];
    std::vector<UChar> heap_;
    const UChar* data_ = nullptr;
    size_t size_;
};

// Compares the lowered bytes as unsigned values. On a common prefix the shorter sorts first, so
// "ab" comes before "abc", and "AB" equals "ab".
int compareLowerBytes(std::string_view a, std::string_view b) {
    const LowerTables& lower = lowerTables();
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const uint8_t x = lower.lowerByte[static_cast<uint8_t>(a[i])];
        const uint8_t y = lower.lowerByte[static_cast<uint8_t>(b[i])];
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace

struct KeywordCollator::Impl {
    UCollator* collator = nullptr;
    ~Impl() {
        if (collator) ucol_close(collator);
    }
};

KeywordCollator::KeywordCollator() : impl_(std::make_unique<Impl>()) {
    UErrorCode status = U_ZERO_ERROR;
    // An explicit locale: ICU's default locale (taken from LANG / LC_ALL) is never consulted.
    impl_->collator = ucol_open("en_US", &status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU collator for en_US is not available");
    // Secondary strength drops case differences but keeps accents; non-ignorable handling makes
    // spaces and punctuation count instead of being skipped.
    ucol_setStrength(impl_->collator, UCOL_SECONDARY);
    ucol_setAttribute(impl_->collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU collator cannot be configured");
}

KeywordCollator::~KeywordCollator() = default;

const KeywordCollator& KeywordCollator::instance() {
    static const KeywordCollator collator;
    return collator;
}

void KeywordCollator::sortKey(std::string_view keyword, std::string& out) const {
    const LowerUtf16 text(keyword);
    // Reuses the capacity of out, at least 64 bytes, as the first buffer. ucol_getSortKey returns
    // the length it needs, so a longer key takes a second call with a buffer of exactly that size.
    out.resize(std::max<size_t>(out.capacity(), 64));
    int32_t length = ucol_getSortKey(impl_->collator, text.data(), text.size(),
                                     reinterpret_cast<uint8_t*>(out.data()),
                                     static_cast<int32_t>(out.size()));
    if (static_cast<size_t>(length) > out.size()) {
        out.resize(static_cast<size_t>(length));
        length = ucol_getSortKey(impl_->collator, text.data(), text.size(),
                                 reinterpret_cast<uint8_t*>(out.data()),
                                 static_cast<int32_t>(out.size()));
    }
    const auto icuLength = static_cast<size_t>(length);  // the ICU key with its final zero
    // For "Ab", out becomes the ICU key of "ab", then its zero, then the bytes "ab". The suffix
    // makes keys of keywords that ICU finds equal, but whose bytes differ, still differ.
    out.resize(icuLength + keyword.size());
    const LowerTables& lower = lowerTables();
    for (size_t i = 0; i < keyword.size(); ++i) {
        out[icuLength + i] = static_cast<char>(lower.lowerByte[static_cast<uint8_t>(keyword[i])]);
    }
}

std::string KeywordCollator::sortKey(std::string_view keyword) const {
    std::string key;
    sortKey(keyword, key);
    return key;
}

int KeywordCollator::compare(std::string_view a, std::string_view b) const {
    // The same lower-cased bytes are equal without asking ICU (the usual case of a typed prefix).
    const int bytes = compareLowerBytes(a, b);
    if (bytes == 0) return 0;
    const LowerUtf16 left(a), right(b);
    // When ICU reports equal, or anything other than less or greater, the byte order decides, so
    // only keywords with the same lowered bytes compare 0.
    switch (ucol_strcoll(impl_->collator, left.data(), left.size(), right.data(), right.size())) {
    case UCOL_LESS: return -1;
    case UCOL_GREATER: return 1;
    default: return bytes;
    }
}

int compareSortKeys(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    if (n != 0) {
        const int c = std::memcmp(a.data(), b.data(), n);
        if (c != 0) return c < 0 ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string_view keywordOfSortKey(std::string_view key) {
    const size_t zero = key.find('\0');
    // The first zero is the ICU key's final one; a key with no zero gives an empty keyword.
    return zero == std::string_view::npos ? std::string_view{} : key.substr(zero + 1);
}

} // namespace tv
