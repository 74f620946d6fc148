#include "platform/FakeSpellChecker.h"

namespace tv {

FakeSpellChecker::FakeSpellChecker(const QStringList& words) : words_(words.begin(), words.end()) {}

bool FakeSpellChecker::spell(const QString& word) {
    checked_ << word;
    return words_.contains(word) || words_.contains(word.toLower());
}

QStringList FakeSpellChecker::suggest(const QString& word) {
    return suggestions_.value(word);
}

void FakeSpellChecker::addWord(const QString& word) {
    words_.insert(word);
    added_ << word;
}

void FakeSpellChecker::setSuggestions(const QString& word, const QStringList& suggestions) {
    suggestions_.insert(word, suggestions);
}

} // namespace tv
