#pragma once
// Searches over tagged text (cp1252 bytes, every position a byte) shared by the macro-tag
// conversion and the input session. Each answers a byte position, or -1 for none.
#include <QByteArrayView>

namespace tv {

// The first "{".
qsizetype FindOpenBrace(QByteArrayView text);

// The "}" that closes the "{" at openPosition: counting "{" up and "}" down from there, the first
// "}" that brings the count below 1.
qsizetype FindMatchingBrace(QByteArrayView text, qsizetype openPosition);

// The first "{" whose closing "}" never comes; after each pair the search goes on behind its "}",
// and a "}" without a "{" is no fault.
qsizetype FindUnmatchedBrace(QByteArrayView text);

// The first "{@" followed by INPUT in any letter case and at least one more (non-zero) byte.
qsizetype FindInputTag(QByteArrayView text);

} // namespace tv
