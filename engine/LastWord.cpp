/*
 * Splits a key-code text into units with the platform's code reader, then walks back from its end
 * over word-character units to find the last word.
 */
#include "engine/LastWord.h"

#include <string_view>
#include <vector>

#include "engine/KeyCodeText.h"
#include "platform/KeyCodeReader.h"

namespace tv {
namespace {

// One code, or one byte typed as a character. Bytes the players skip count as a code.
struct TextUnit {
    qsizetype start;
    qsizetype end;
    bool isCode;
};

// The units of the text, grouped as the players read it.
std::vector<TextUnit> splitIntoUnits(QByteArrayView text) {
    std::vector<TextUnit> units;
    KeyCodeReader reader(std::string_view(text.data(), static_cast<size_t>(text.size())));
    // Bytes between the reader's actions, which the players skip, become code units, so they break
    // a word.
    qsizetype readUpTo = 0;
    auto addSkipped = [&](qsizetype upTo) {
        if (upTo > readUpTo) units.push_back({readUpTo, upTo, true});
    };
    while (reader.next()) {
        const auto start = static_cast<qsizetype>(reader.actionStart());
        const auto end = static_cast<qsizetype>(reader.position());
        addSkipped(start);
        if (text[start] == keycode::kCodeStart) {
            units.push_back({start, end, true});
        } else {
            for (qsizetype i = start; i < end; ++i) units.push_back({i, i + 1, false});
        }
        readUpTo = end;
    }
    addSkipped(text.size());
    return units;
}

} // namespace

void ExtractLastWord(QByteArrayView keyCodeText, bool keepLast, QByteArray& word,
                     const std::function<bool(char)>& isWordChar, std::optional<char>& leadChar) {
    // The lead is read and cleared first, so even the early returns below use it up.
    const std::optional<char> lead = leadChar;
    leadChar.reset();
    if (const qsizetype end = keyCodeText.indexOf('\0'); end >= 0) keyCodeText = keyCodeText.first(end);
    if (keyCodeText.size() <= 1) return;

    const std::vector<TextUnit> units = splitIntoUnits(keyCodeText);
    // Codes before the first character are not part of the text; when nothing else is left, the
    // word is emptied.
    size_t textStart = 0;
    while (textStart < units.size() && units[textStart].isCode) ++textStart;
    if (textStart == units.size()) {
        word.clear();
        return;
    }
    size_t wordEnd = units.size();
    // Dropping the last unit removes the trigger, whether a character or a whole code; e.g. "ab
    // c." without keepLast yields "c".
    if (!keepLast) --wordEnd;
    size_t wordStart = wordEnd;
    while (wordStart > textStart && !units[wordStart - 1].isCode &&
           isWordChar(keyCodeText[units[wordStart - 1].start])) {
        --wordStart;
    }

    word.clear();
    // E.g. lead 'h' and text "ello " without keepLast: the scan reaches the first unit, giving
    // "hello".
    if (wordStart == textStart && lead) word += *lead;
    if (wordStart < wordEnd) {
        word += keyCodeText.sliced(units[wordStart].start, units[wordEnd - 1].end - units[wordStart].start);
    }
}

} // namespace tv
