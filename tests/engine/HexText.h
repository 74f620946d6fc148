#pragma once
// Bytes as upper-case hex pairs ("48 69 00"), so that a failed comparison of key-code text shows
// every byte.
#include <QByteArrayView>
#include <cstdio>
#include <string>

namespace tv::test {

inline std::string hex(QByteArrayView bytes) {
    std::string text;
    for (const char byte : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(byte));
        if (!text.empty()) text += ' ';
        text += pair;
    }
    return text;
}

} // namespace tv::test
