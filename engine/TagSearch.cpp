#include "engine/TagSearch.h"

#include <algorithm>

#include "store/core/Cp1252.h"

namespace tv {

qsizetype FindOpenBrace(QByteArrayView text) {
    return text.indexOf('{');
}

qsizetype FindMatchingBrace(QByteArrayView text, qsizetype openPosition) {
    if (openPosition < 0) return -1;
    int depth = 0;
    for (qsizetype i = openPosition; i < text.size(); ++i) {
        if (text[i] == '{') {
            ++depth;
        } else if (text[i] == '}' && --depth < 1) {
            return i;
        }
    }
    return -1;
}

qsizetype FindUnmatchedBrace(QByteArrayView text) {
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype rest = FindOpenBrace(text.sliced(from));
        if (rest < 0) return -1;
        const qsizetype open = from + rest;
        const qsizetype close = FindMatchingBrace(text, open);
        if (close < 0) return open;
        from = close + 1;
    }
    return -1;
}

BraceMatches::BraceMatches(QByteArrayView text) {
    // The "}" that brings the count from a "{" below one is the one that pops it from the stack
    // of braces still open.
    std::vector<size_t> open;
    braces_.reserve(static_cast<size_t>(text.count('{')));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            open.push_back(braces_.size());
            braces_.push_back({i, -1});
        } else if (text[i] == '}' && !open.empty()) {
            braces_[open.back()].close = i;
            open.pop_back();
        }
    }
}

qsizetype BraceMatches::ClosingBrace(qsizetype open) const {
    const auto at = std::lower_bound(braces_.begin(), braces_.end(), open,
                                     [](const Brace& brace, qsizetype position) { return brace.open < position; });
    return at != braces_.end() && at->open == open ? at->close : -1;
}

namespace {

bool isInputTagAt(QByteArrayView text, qsizetype position) {
    static constexpr QByteArrayView kStart = "{@";
    static constexpr QByteArrayView kInput = "INPUT";
    const qsizetype afterInput = position + kStart.size() + kInput.size();
    if (afterInput >= text.size() || text[afterInput] == 0) return false;
    if (text.sliced(position, kStart.size()) != kStart) return false;
    for (qsizetype i = 0; i < kInput.size(); ++i) {
        const auto byte = static_cast<uint8_t>(text[position + kStart.size() + i]);
        if (cp1252::toUpper(byte) != static_cast<uint8_t>(kInput[i])) return false;
    }
    return true;
}

} // namespace

qsizetype FindInputTag(QByteArrayView text) {
    for (qsizetype i = text.indexOf('{'); i >= 0; i = text.indexOf('{', i + 1)) {
        if (isInputTagAt(text, i)) return i;
    }
    return -1;
}

} // namespace tv
