#pragma once
// A dictionary for tests over a fixed word set. A word in lower case accepts any capitalisation of
// it, any other only itself (as "Paris" does not accept "paris"). Suggestions are scripted per word.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/SpellChecker.h"

namespace tv {

class FakeSpellChecker : public SpellChecker {
public:
    explicit FakeSpellChecker(const QStringList& words = {});

    bool spell(const QString& word) override;
    QStringList suggest(const QString& word) override;
    void addWord(const QString& word) override;

    void setSuggestions(const QString& word, const QStringList& suggestions);
    const QStringList& addedWords() const { return added_; }
    // Every word spell() was asked about, in order.
    const QStringList& checkedWords() const { return checked_; }

private:
    QSet<QString> words_;
    QHash<QString, QStringList> suggestions_;
    QStringList added_;
    QStringList checked_;
};

} // namespace tv
