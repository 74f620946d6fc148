#pragma once
// Bridges between cp1252 byte strings and Qt strings, for the code that shows or takes texts in
// Qt (header only: the core library itself does not link Qt).
#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "store/core/Cp1252.h"

namespace tv {

inline QString fromCp1252(std::string_view bytes) {
    const std::u16string u = cp1252::toUtf16(bytes);
    return QString(reinterpret_cast<const QChar*>(u.data()), static_cast<qsizetype>(u.size()));
}

inline QString fromCp1252(const QByteArray& bytes) {
    return fromCp1252(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

inline std::string toCp1252(const QString& text) {
    return cp1252::fromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                 static_cast<size_t>(text.size())));
}

inline QByteArray toCp1252Bytes(const QString& text) {
    const std::string s = toCp1252(text);
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace tv
