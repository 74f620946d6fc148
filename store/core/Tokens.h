#pragma once
// Token splitters over a text and a cursor into it. A cursor without a value stands for the nil
// cursor of a text that is not there: the result is then none as well. The text ends at its
// first zero byte, as the settings values that these split always have.
#include <optional>
#include <string>
#include <string_view>

namespace tv {

using TokenCursor = std::optional<size_t>;

// The text between the first opening character and the first closing character after it; empty
// when either is missing.
std::string ExtractBetween(std::string_view text, char opening, char closing);

// Skips spaces, then takes the text up to the next comma (the cursor goes past it) or the end
// (the cursor stays there). Blanks before the comma belong to the token.
std::optional<std::string> NextCommaToken(std::string_view text, TokenCursor& cursor);

// Skips separators, then takes the text up to the next separator (the cursor goes past it) or
// the end. A double quote starts a quoted token instead, which runs to the next double quote
// (the cursor goes past it) or the end; what stood before the quote is dropped.
std::optional<std::string> NextToken(std::string_view text, TokenCursor& cursor, char separator);

} // namespace tv
