#pragma once
// Find in an edit control: searches its whole text from its selection (FindTextInBuffer) and
// selects the match.
#include <string_view>

#include "store/core/TextSearch.h"
#include "store/ui/MemoText.h"

namespace tv {

// True when found, the match then selected; false for an empty string, an empty control or no
// match, the selection then unchanged. The string is cp1252, line breaks as CR LF.
bool FindTextInEdit(MemoText edit, std::string_view searchString, unsigned options);

} // namespace tv
