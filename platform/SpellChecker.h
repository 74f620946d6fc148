#pragma once
// A spelling dictionary: tells whether it knows a word, proposes others for one it does not, and
// takes words for the rest of the process. Words are single words without blanks.
#include <QString>
#include <QStringList>

namespace tv {

class SpellChecker {
public:
    virtual ~SpellChecker() = default;
    virtual bool spell(const QString& word) = 0;
    // Best first.
    virtual QStringList suggest(const QString& word) = 0;
    // From now on spell() accepts the word (in memory only).
    virtual void addWord(const QString& word) = 0;
};

} // namespace tv
