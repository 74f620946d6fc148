/*
 * Opens the checker and user word list for a spell check. An installed SpellChecker service is
 * used before hunspell, and the user's words are loaded into whichever checker is chosen.
 */
#include "store/ui/SpellDictionaries.h"

#include <map>
#include <utility>

#include "platform/HunspellSpellChecker.h"
#include "platform/InstalledService.h"
#include "store/ui/SpellCheckConfig.h"

namespace tv {

namespace {

std::shared_ptr<UserWordList> loadUserWords(const SpellCheckFiles& files, SpellChecker& checker) {
    auto words = std::make_shared<UserWordList>(files.userDictionary,
                                                std::vector<std::string>{files.programUserDictionary});
    for (const QString& word : words->words()) checker.addWord(word);
    return words;
}

} // namespace

SpellDictionaries OpenSpellDictionaries() {
    const SpellCheckFiles files = ReadSpellCheckFiles();
    if (SpellChecker* installed = InstalledService<SpellChecker>::get()) {
        // The installed service is not owned here, so the shared_ptr gets a deleter that does
        // nothing.
        std::shared_ptr<SpellChecker> checker(installed, [](SpellChecker*) {});
        return SpellDictionaries{checker, loadUserWords(files, *installed)};
    }
    std::shared_ptr<SpellChecker> checker = HunspellSpellChecker::shared(files.mainDictionary);
    // The user's words go into the shared dictionary once, like the dictionary itself.
    static std::map<std::pair<std::string, std::string>, std::shared_ptr<UserWordList>> loaded;
    auto& userWords = loaded[{files.mainDictionary, files.userDictionary}];
    if (!userWords) userWords = loadUserWords(files, *checker);
    return SpellDictionaries{checker, userWords};
}

} // namespace tv
