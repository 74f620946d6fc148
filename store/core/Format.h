#pragma once
// The message formatter: a template with placeholders and a typed list of values. It reads only
// the template's own text; a value is never taken as a format.
//   %s  a string, %d a decimal integer, %x a hexadecimal integer (lower-case digits), %% a '%'.
//   Between '%' and the letter: '-' (align left), a width, '.' and a precision. The precision of
//   %d and %x is the least number of digits (zeros in front); of %s the most characters shown.
// A placeholder without a fitting value, or one that is not of this form, raises EFormatError;
// values left over are ignored.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tv {

class FormatArg {
public:
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char16_t> &&
                 !std::same_as<T, char32_t> && !std::same_as<T, wchar_t> && !std::same_as<T, char8_t>)
    FormatArg(T value) : value_(static_cast<int64_t>(value)) {}
    FormatArg(std::u16string text) : value_(std::move(text)) {}
    FormatArg(std::u16string_view text) : value_(std::u16string(text)) {}
    FormatArg(const char16_t* text) : value_(std::u16string(text)) {}

    bool isInteger() const { return std::holds_alternative<int64_t>(value_); }
    int64_t integer() const { return std::get<int64_t>(value_); }
    const std::u16string& text() const { return std::get<std::u16string>(value_); }

private:
    std::variant<int64_t, std::u16string> value_;
};

// UTF-16, the form the windows show; widths and precisions count UTF-16 units, and a precision
// never cuts a surrogate pair in two.
std::u16string Format(std::u16string_view format, std::span<const FormatArg> args);

} // namespace tv
