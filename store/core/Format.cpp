/*
 * Expands a UTF-16 template from left to right, copying plain characters and passing each
 * placeholder to readSpec, then to the converter for its letter, then to appendPadded for its
 * width. One running index hands out the values in order, so the n-th placeholder takes the n-th
 * value. Any mismatch of count or kind goes through formatError, which puts the template,
 * converted to UTF-8, into the message.
 */
#include "store/core/Format.h"

#include "store/core/Exceptions.h"

namespace tv {
namespace {

// Unpaired surrogates become '?' so that the message stays valid UTF-8; a proper pair becomes one
// four-byte sequence.
std::string utf8Of(std::u16string_view text) {
    std::string utf8;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = u'?';
        }
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

[[noreturn]] void formatError(std::u16string_view format) {
    // The template in the message: the one thing a developer needs to find the faulty text.
    throw EFormatError("Format '" + utf8Of(format) + "' invalid or incompatible with argument");
}

struct Spec {
    bool left = false;
    int width = 0;
    int precision = -1;  // -1: none
    char16_t type = 0;
};

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Reads the placeholder after a '%' at format[pos]; pos ends on its type letter.
Spec readSpec(std::u16string_view format, size_t& pos) {
    Spec spec;
    auto number = [&](int& out) {
        out = 0;
        while (pos < format.size() && isDigit(format[pos])) {
            // The check comes before the multiply, so a number stops at 1000009 at most and cannot
            // overflow int.
            if (out > 100000) formatError(format);  // no sane message pads this far
            out = out * 10 + (format[pos] - u'0');
            ++pos;
        }
    };
    if (pos < format.size() && format[pos] == u'-') {
        spec.left = true;
        ++pos;
    }
    number(spec.width);
    if (pos < format.size() && format[pos] == u'.') {
        ++pos;
        // number starts from 0, so a '.' with no digits gives precision 0: '%.s' shows nothing,
        // while '%.d' with 0 still shows '0'.
        number(spec.precision);
    }
    // A '%' at the very end of the template, or a spec with no letter after it, ends here.
    if (pos >= format.size()) formatError(format);
    spec.type = format[pos];
    return spec;
}

std::u16string digitsOf(uint64_t value, unsigned base) {
    static const char16_t digits[] = u"0123456789abcdef";
    std::u16string out;
    do {
        out.insert(out.begin(), digits[value % base]);
        value /= base;
    } while (value != 0);
    return out;
}

std::u16string decimal(int64_t value, int precision) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic gives the right magnitude even for INT64_MIN, whose positive
    // value int64_t cannot hold.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::u16string digits = digitsOf(magnitude, 10);
    // The zeros go between the sign and the digits: -7 with precision 3 gives '-007'.
    if (precision > static_cast<int>(digits.size())) digits.insert(0, precision - digits.size(), u'0');
    return negative ? u"-" + digits : digits;
}

std::u16string hexadecimal(int64_t value, int precision) {
    // A negative value shows its two's complement, in 32 bits when it fits there.
    uint64_t bits = static_cast<uint64_t>(value);
    // Example: -1 gives 'ffffffff'; a value below INT32_MIN keeps all 64 bits and shows 16 digits.
    if (value < 0 && value >= INT32_MIN) bits &= 0xFFFFFFFFu;
    std::u16string digits = digitsOf(bits, 16);
    if (precision > static_cast<int>(digits.size())) digits.insert(0, precision - digits.size(), u'0');
    return digits;
}

std::u16string shortened(const std::u16string& text, int precision) {
    if (precision < 0 || precision >= static_cast<int>(text.size())) return text;
    size_t n = static_cast<size_t>(precision);
    // Example: 'a', a surrogate pair and 'b' with precision 2 keep only 'a', because the second
    // unit is the first half of the pair.
    if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;  // keep the pair whole
    return text.substr(0, n);
}

void appendPadded(std::u16string& out, const std::u16string& piece, const Spec& spec) {
    // Width counts UTF-16 units; a piece already as wide as the width, or wider, is not cut.
    const size_t pad = spec.width > static_cast<int>(piece.size()) ? spec.width - piece.size() : 0;
    if (!spec.left) out.append(pad, u' ');
    out += piece;
    if (spec.left) out.append(pad, u' ');
}

} // namespace

std::u16string Format(std::u16string_view format, std::span<const FormatArg> args) {
    std::u16string out;
    size_t next = 0;
    for (size_t pos = 0; pos < format.size(); ++pos) {
        if (format[pos] != u'%') {
            out += format[pos];
            continue;
        }
        ++pos;
        // '%%' takes no value from the list.
        if (pos < format.size() && format[pos] == u'%') {
            out += u'%';
            continue;
        }
        const Spec spec = readSpec(format, pos);
        if (next >= args.size()) formatError(format);
        const FormatArg& arg = args[next++];
        switch (spec.type) {
        case u'd':
            if (!arg.isInteger()) formatError(format);
            appendPadded(out, decimal(arg.integer(), spec.precision), spec);
            break;
        case u'x':
            if (!arg.isInteger()) formatError(format);
            appendPadded(out, hexadecimal(arg.integer(), spec.precision), spec);
            break;
        case u's':
            if (arg.isInteger()) formatError(format);
            appendPadded(out, shortened(arg.text(), spec.precision), spec);
            break;
        default:
            // Any other letter, upper-case 'D' or 'S' among them, is rejected.
            formatError(format);
        }
    }
    return out;
}

} // namespace tv
