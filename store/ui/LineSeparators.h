#pragma once
// Line breaks in message texts and prompts: the forms write them as a separator text (the two
// characters \n). A separator that is empty or only blanks and tabs means none.
#include <QString>

namespace tv {

// Every occurrence of separator becomes a line break ("\n").
QString ReplaceLineSeparators(const QString& text, const QString& separator);

} // namespace tv
