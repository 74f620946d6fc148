#pragma once
// Finds the words of a text that a spell check looks at. A word is a run of letters with inner
// apostrophes (' and U+2019 alike); a trailing 's is not part of it, nor are apostrophes at its
// ends. Skipped altogether: runs that hold digits, HTML tags (< then a letter, / or !, up to the
// next >), Internet addresses (scheme://... and www....) and e-mail addresses (a local part, @, a
// dotted domain; the @ of a {@TAG} has no local part and starts none).
#include <QString>
#include <QStringList>
#include <optional>

namespace tv {

struct SpellCheckWord {
    qsizetype start = 0, end = 0;
    QString word;   // the text in [start, end)
    bool operator==(const SpellCheckWord&) const = default;
};

// The first word that starts at or after from.
std::optional<SpellCheckWord> NextSpellCheckWord(const QString& text, qsizetype from);

// The names inside the system's tags ({@SHORTDATE} ...), which a check never reports.
QStringList SpellCheckTagWords();

// The word as the dictionary takes it: U+2019 becomes an ASCII apostrophe.
QString DictionaryForm(const QString& word);

// Spaces, tabs and no-break spaces only, and at least one of them.
bool OnlyBlanks(const QString& text, qsizetype from, qsizetype to);

} // namespace tv
