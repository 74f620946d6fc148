/*
 * Wraps integers and strings as FormatArg values, strings as UTF-16; FormatText converts the
 * template and the result between QString and UTF-16 around Format.
 */
#include "store/ui/FmtValue.h"

namespace tv {

FmtValue::FmtValue(const QString& text) : arg_(text.toStdU16String()) {}

FmtValue::FmtValue(const char* utf8) : arg_(QString::fromUtf8(utf8).toStdU16String()) {}

QString FormatText(const QString& format, const std::vector<FmtValue>& values) {
    std::vector<FormatArg> args;
    args.reserve(values.size());
    for (const FmtValue& v : values) args.push_back(v.arg());
    return QString::fromStdU16String(Format(format.toStdU16String(), args));
}

} // namespace tv
