#pragma once
// The dictionaries of one spell check: the checker and the user's word list, whose words the
// checker accepts too. Both are shared by every check of the process (see HunspellSpellChecker):
// a word added in one check is known to the next.
#include <memory>

#include "platform/SpellChecker.h"
#include "store/ui/UserWordList.h"

namespace tv {

struct SpellDictionaries {
    std::shared_ptr<SpellChecker> checker;
    std::shared_ptr<UserWordList> userWords;
};

// The files of ReadSpellCheckFiles. An installed SpellChecker (InstalledService, in tests) stands
// in for hunspell. Raises EFOpenError naming a dictionary file that cannot be read.
SpellDictionaries OpenSpellDictionaries();

} // namespace tv
