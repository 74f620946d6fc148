/*
 * Checks HunspellSpellChecker against the system en_US dictionary and against small dictionaries
 * written into temporary folders. shared() returns one checker per base path, a missing .aff or
 * .dic file raises EFOpenError naming that file, and words are converted into the dictionary's
 * declared encoding and back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/HunspellSpellChecker.h"
#include "store/core/Exceptions.h"
#include "tests/support/TempDir.h"

using namespace tv;
using tv::test::TempDir;
using tv::test::writeFile;

namespace {
// A base path without extension; the error messages in the next test show that .aff and .dic are
// added to it.
const std::string EnUs = "/usr/share/hunspell/en_US";
}

TEST(HunspellSpellChecker, ChecksSuggestsAndTakesWordsOnTheSharedDictionary) {
    const auto checker = HunspellSpellChecker::shared(EnUs);
    // Both calls give the same checker, so a word added through one is known to later shared()
    // calls.
    EXPECT_EQ(HunspellSpellChecker::shared(EnUs), checker);   // loaded once
    EXPECT_EQ(checker->encoding(), "UTF-8");
    EXPECT_TRUE(checker->spell("receive"));
    EXPECT_TRUE(checker->spell("don't"));
    EXPECT_FALSE(checker->spell("recieve"));
    EXPECT_TRUE(checker->suggest("recieve").contains("receive"));
    EXPECT_FALSE(checker->spell("Zorbluxian"));
    checker->addWord("Zorbluxian");
    EXPECT_TRUE(HunspellSpellChecker::shared(EnUs)->spell("Zorbluxian"));
}

TEST(HunspellSpellChecker, MissingFilesAreNamedAndNothingIsLoaded) {
    TempDir dir;
    auto loadError = [](const std::string& base) -> std::string {
        try {
            HunspellSpellChecker::shared(base);
            return "loaded";
        } catch (const EFOpenError& e) {
            return e.what();
        }
    };
    // The .aff file is looked for first; once it exists, the error names the .dic instead.
    EXPECT_EQ(loadError(dir.file("none")), "Cannot open file " + dir.file("none.aff"));
    writeFile(dir.file("half.aff"), "SET UTF-8\n");
    EXPECT_EQ(loadError(dir.file("half")), "Cannot open file " + dir.file("half.dic"));
    // A failed load is not remembered, so the same base loads as soon as the .dic exists.
    writeFile(dir.file("half.dic"), "1\nword\n");   // installed later: loads now
    EXPECT_EQ(loadError(dir.file("half")), "loaded");
    EXPECT_TRUE(HunspellSpellChecker::shared(dir.file("half"))->spell("word"));
}

TEST(HunspellSpellChecker, WordsPassInTheDictionarysOwnEncoding) {
    TempDir dir;
    // The dictionary declares ISO8859-1, so the checker must convert QString words into that
    // encoding before each lookup.
    writeFile(dir.file("latin.aff"), "SET ISO8859-1\nTRY \xEF" "aeiou\n");
    writeFile(dir.file("latin.dic"), "2\nna\xEFve\nhello\n");
    HunspellSpellChecker checker(dir.file("latin"));
    EXPECT_EQ(checker.encoding(), "ISO8859-1");
    EXPECT_TRUE(checker.spell(QString::fromUtf8("na\u00efve")));
    // A word with a letter the encoding cannot hold is reported as misspelled instead of raising
    // an error.
    EXPECT_FALSE(checker.spell(QString::fromUtf8("\u03a9mega")));   // no such letter in the encoding
    EXPECT_TRUE(checker.suggest("naive").contains(QString::fromUtf8("na\u00efve")));
    // Added words go through the same conversion, so they can be found afterwards.
    checker.addWord(QString::fromUtf8("\u00e9t\u00e9"));
    EXPECT_TRUE(checker.spell(QString::fromUtf8("\u00e9t\u00e9")));
}
