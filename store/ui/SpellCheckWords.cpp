/*
 * Finds the words a spell check should look at. NextSpellCheckWord walks forward from an offset.
 * It first jumps over HTML tags, then over Internet and e-mail addresses where no address
 * character comes before, then over non-word characters. It returns the next run of letters with
 * inner apostrophes and passes over runs that hold digits or that are the rest of a word. Each
 * helper in the unnamed namespace returns a length to skip, or 0 when its construct does not start
 * at the offset.
 */
#include "store/ui/SpellCheckWords.h"

namespace tv {

namespace {

constexpr char16_t RightSingleQuote = u'\u2019';

bool isApostrophe(QChar c) { return c == u'\'' || c == RightSingleQuote; }

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c.isMark(); }

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool isAsciiAlnum(QChar c) { return isAsciiLetter(c) || (c >= u'0' && c <= u'9'); }

bool isLocalPartChar(QChar c) {
    return c.isLetterOrNumber() || c == u'.' || c == u'_' || c == u'%' || c == u'+' || c == u'-';
}

bool isDomainChar(QChar c) { return c.isLetterOrNumber() || c == u'-'; }

bool endsAddress(QChar c) {
    return c.isSpace() || c == u'<' || c == u'>' || c == u'"' || c == u'{' || c == u'}';
}

// Where an address or a word may begin: not in the middle of a run of address characters.
bool atChunkStart(const QString& text, qsizetype i) {
    return i == 0 || !isLocalPartChar(text[i - 1]);
}

qsizetype addressEnd(const QString& text, qsizetype i) {
    while (i < text.size() && !endsAddress(text[i])) ++i;
    return i;
}

// Length of the Internet address at i, 0 when none starts there.
qsizetype internetAddressLength(const QString& text, qsizetype i) {
    if (QStringView(text).mid(i, 4).compare(u"www.", Qt::CaseInsensitive) == 0) {
        return addressEnd(text, i + 4) - i;
    }
    if (!isAsciiLetter(text[i])) return 0;
    qsizetype j = i + 1;
    while (j < text.size() && (isAsciiAlnum(text[j]) || text[j] == u'+' || text[j] == u'.' || text[j] == u'-')) ++j;
    if (QStringView(text).mid(j, 3) != u"://") return 0;
    return addressEnd(text, j + 3) - i;
}

// Length of the e-mail address at i, 0 when none starts there.
qsizetype emailAddressLength(const QString& text, qsizetype i) {
    qsizetype at = i;
    while (at < text.size() && isLocalPartChar(text[at])) ++at;
    if (at == i || at >= text.size() || text[at] != u'@') return 0;
    int labels = 0;
    qsizetype end = at + 1, j = at + 1;
    while (j < text.size() && isDomainChar(text[j])) {
        while (j < text.size() && isDomainChar(text[j])) ++j;
        ++labels;
        end = j;
        if (j + 1 < text.size() && text[j] == u'.' && isDomainChar(text[j + 1])) ++j;
        else break;
    }
    return labels >= 2 ? end - i : 0;
}

// Length of the HTML tag at i, 0 when none starts there.
qsizetype htmlTagLength(const QString& text, qsizetype i) {
    if (text[i] != u'<' || i + 1 >= text.size()) return 0;
    const QChar next = text[i + 1];
    if (!next.isLetter() && next != u'/' && next != u'!') return 0;
    const qsizetype close = text.indexOf(u'>', i + 2);
    // A < with no later > is no tag, so the scan moves on one character past it.
    return close < 0 ? 0 : close + 1 - i;
}

} // namespace

std::optional<SpellCheckWord> NextSpellCheckWord(const QString& text, qsizetype from) {
    qsizetype i = std::max<qsizetype>(from, 0);
    while (i < text.size()) {
        if (const qsizetype tag = htmlTagLength(text, i)) {
            i += tag;
            continue;
        }
        if (atChunkStart(text, i)) {
            qsizetype skip = internetAddressLength(text, i);
            if (!skip) skip = emailAddressLength(text, i);
            if (skip) {
                i += skip;
                continue;
            }
        }
        // A combining mark may continue a word but never starts one.
        if (!isWordChar(text[i]) || text[i].isMark()) {
            ++i;
            continue;
        }
        // Inside a word (after its stripped 's, say): that rest is no word of its own.
        const bool insideWord = i > 0 && (isWordChar(text[i - 1]) ||
                                          (isApostrophe(text[i - 1]) && i > 1 && isWordChar(text[i - 2])));
        qsizetype j = i;
        bool holdsDigit = false;
        while (j < text.size()) {
            if (isWordChar(text[j])) {
                holdsDigit = holdsDigit || text[j].isNumber();
                ++j;
            } else if (isApostrophe(text[j]) && j + 1 < text.size() && isWordChar(text[j + 1])) {
                ++j;
            } else {
                break;
            }
        }
        // For "John's" the first call returns John and ends at 4. The next call reaches s at 5
        // with an apostrophe and n before it, so that rest is passed over as insideWord.
        if (holdsDigit || insideWord) {
            i = j;
            continue;
        }
        qsizetype end = j;
        if (end - i >= 3 && isApostrophe(text[end - 2]) && (text[end - 1] == u's' || text[end - 1] == u'S')) {
            end -= 2;
        }
        return SpellCheckWord{i, end, text.mid(i, end - i)};
    }
    return std::nullopt;
}

QStringList SpellCheckTagWords() {
    return {"INPUTDATE", "REM",      "SHORTDATE",  "LONGDATE",   "SHORTTIME",
            "LONGTIME",  "INPUTFILE", "LEFTBRACE", "RIGHTBRACE", "DELETELINE",
            "INPUTTCL",  "INPUTMSG", "SEP",        "AUTONUMBER", "NOSPACE"};
}

QString DictionaryForm(const QString& word) {
    QString form = word;
    form.replace(RightSingleQuote, u'\'');
    return form;
}

bool OnlyBlanks(const QString& text, qsizetype from, qsizetype to) {
    // An empty or out-of-range span gives false rather than true.
    if (from < 0 || to > text.size() || from >= to) return false;
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = text[i];
        if (c != u' ' && c != u'\t' && c != QChar::Nbsp) return false;
    }
    return true;
}

} // namespace tv
