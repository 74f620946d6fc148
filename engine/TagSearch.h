#pragma once
// Searches over tagged text (cp1252 bytes, every position a byte) shared by the macro-tag
// conversion and the input session. Each answers a byte position, or -1 for none.
#include <QByteArrayView>
#include <vector>

namespace tv {

// The first "{".
qsizetype FindOpenBrace(QByteArrayView text);

// The "}" that closes the "{" at openPosition: counting "{" up and "}" down from there, the first
// "}" that brings the count below 1.
qsizetype FindMatchingBrace(QByteArrayView text, qsizetype openPosition);

// The first "{" whose closing "}" never comes; after each pair the search goes on behind its "}",
// and a "}" without a "{" is no fault.
qsizetype FindUnmatchedBrace(QByteArrayView text);

// The closing brace of every "{" of a text, as FindMatchingBrace finds it, in one pass: a caller
// that asks about many braces of one text would otherwise walk the rest of it for each (a text
// of many unclosed "{" then costs the square of its length).
class BraceMatches {
public:
    struct Brace {
        qsizetype open;
        qsizetype close;   // -1: never closed
    };
    explicit BraceMatches(QByteArrayView text);
    // Every "{" in text order.
    const std::vector<Brace>& Braces() const { return braces_; }
    // The "}" that closes the "{" at open; -1 when it never closes or no "{" stands there.
    qsizetype ClosingBrace(qsizetype open) const;

private:
    std::vector<Brace> braces_;
};

// The first "{@" followed by INPUT in any letter case and at least one more (non-zero) byte.
qsizetype FindInputTag(QByteArrayView text);

} // namespace tv
