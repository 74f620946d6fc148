#pragma once
// A value for a message template's placeholders: an integer for %d and %x, a string for %s.
#include <QString>
#include <concepts>
#include <vector>

#include "store/core/Format.h"

namespace tv {

class FmtValue {
public:
    template <std::integral T>
        requires std::constructible_from<FormatArg, T>
    FmtValue(T value) : arg_(value) {}
    FmtValue(const QString& text);
    FmtValue(const char* utf8);

    const FormatArg& arg() const { return arg_; }

private:
    FormatArg arg_;
};

// Formats a template with values (see Format); raises EFormatError on any mismatch.
QString FormatText(const QString& format, const std::vector<FmtValue>& values);

} // namespace tv
