#pragma once
// Every letter of cp1252, capitals included, in byte order, and the same text in UTF-8: what a
// player types and what a target shows for it.
#include <QString>

#include <string>

#include "store/core/Cp1252.h"

namespace tv::test {

inline std::string cp1252Letters() {
    std::string letters;
    for (int byte = 'A'; byte <= 0xFF; ++byte) {
        const auto c = static_cast<uint8_t>(byte);
        if (cp1252::isLetter(c)) letters += static_cast<char>(c);
    }
    return letters;
}

inline std::string utf8Of(const std::string& cp1252Text) {
    std::string utf8;
    for (char c : cp1252Text) {
        const char32_t codePoint = cp1252::toUnicode(static_cast<uint8_t>(c));
        utf8 += QString::fromUcs4(&codePoint, 1).toStdString();
    }
    return utf8;
}

} // namespace tv::test
