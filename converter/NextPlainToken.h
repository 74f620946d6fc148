#pragma once
// Splits one token off a plain-text line at a separator character; double quotes mean nothing.
#include <string_view>

namespace tv {

// Skips the separators at the cursor; the token runs from there to the next separator, which
// the cursor then moves past, or to the end, where the cursor then stays. The token may be
// empty.
std::string_view NextPlainToken(std::string_view& cursor, char separator);

} // namespace tv
