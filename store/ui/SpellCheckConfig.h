#pragma once
// Where the spell check finds its dictionaries: tv7spell.cfg in the program folder, a small ini
// file with the section [tv7spell]:
//   MainDictionary  the hunspell dictionary's base path (.aff and .dic), default
//                   /usr/share/hunspell/en_US; relative to the program folder
//   UserDictionary  the user's word list, default tv7spell.udt in the configuration folder (the
//                   folder of the settings file); relative to that folder
// No file means the defaults. A tv7spell.udt beside tv7spell.cfg is read too, but never written:
// an installed program folder is not writable.
#include <string>

namespace tv {

struct SpellCheckFiles {
    std::string mainDictionary;         // base path, without .aff / .dic
    std::string userDictionary;         // the list added words go to
    std::string programUserDictionary;  // the read-only list beside the configuration file
};

// The configuration file of this run: the program folder's tv7spell.cfg unless set.
std::string SpellCheckConfigFileName();
void SetSpellCheckConfigFileName(const std::string& path);

SpellCheckFiles ReadSpellCheckFiles();

} // namespace tv
