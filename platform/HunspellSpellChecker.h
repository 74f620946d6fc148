#pragma once
// The spelling dictionary on hunspell: base.aff and base.dic. Loading en_US takes a noticeable
// moment and every spell check asks for the dictionary afresh, so each dictionary is loaded once
// per process, on first use, and shared from then on (words added stay for the process).
// Words pass in the dictionary's own encoding (its SET line). UI thread only.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

#include "platform/SpellChecker.h"

class Hunspell;

namespace tv {

class HunspellSpellChecker : public SpellChecker {
public:
    // The process's dictionary for basePath. Raises EFOpenError "Cannot open file <path>" for the
    // first of the two files that cannot be read; hunspell is never asked to load it then.
    static std::shared_ptr<HunspellSpellChecker> shared(const std::string& basePath);

    // Loads the dictionary; raises like shared().
    explicit HunspellSpellChecker(const std::string& basePath);
    ~HunspellSpellChecker() override;

    bool spell(const QString& word) override;
    QStringList suggest(const QString& word) override;
    void addWord(const QString& word) override;

    const std::string& encoding() const { return encoding_; }

private:
    // None when the word has a character the dictionary's encoding lacks.
    std::optional<std::string> encode(const QString& word) const;
    QString decode(const std::string& bytes) const;

    std::unique_ptr<Hunspell> hunspell_;
    std::string encoding_;
    bool utf8_ = true;
};

} // namespace tv
