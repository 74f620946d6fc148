/*
 * Holds the fixed English texts of the spell check's form, dialog, buttons and message boxes as
 * constexpr character arrays, so each text is defined once for every user.
 */
#pragma once
// Every text the spell check shows, in one place (US English). Message texts use the message
// components' \n separator and placeholders.
namespace tv::SpellCheckTexts {

inline constexpr char FormCaption[] = "SpellCheckForm";
inline constexpr char FormLabel[] = "Running Spell Checker ....";

inline constexpr char DialogCaption[] = "Spell Check";
inline constexpr char NotInDictionary[] = "Not in dictionary:";
inline constexpr char RepeatedWord[] = "Repeated word:";
inline constexpr char ChangeTo[] = "Change to:";
inline constexpr char Suggestions[] = "Suggestions:";
// Uses the %1 placeholder, while the message texts below use %d and %s.
inline constexpr char WordsChecked[] = "Words checked: %1";

inline constexpr char Ignore[] = "&Ignore";
inline constexpr char IgnoreAll[] = "I&gnore All";
inline constexpr char Change[] = "&Change";
inline constexpr char ChangeAll[] = "Change A&ll";
inline constexpr char Add[] = "&Add";
inline constexpr char Delete[] = "&Delete";
inline constexpr char Undo[] = "&Undo";
inline constexpr char Cancel[] = "Cancel";

inline constexpr char MessageCaption[] = "Tavelkorn";
// The doubled backslash leaves the two characters backslash and n, the same separator as
// TDialogComponent's default LineSeparator.
inline constexpr char CheckComplete[] = "The spelling check is complete.\\nWords checked: %d";
inline constexpr char CannotStart[] = "The spelling check cannot start.\\n%s";
inline constexpr char WordNotSaved[] = "The word \"%s\" could not be saved to the user dictionary.\\n%s";

} // namespace tv::SpellCheckTexts
