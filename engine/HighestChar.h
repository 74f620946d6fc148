#pragma once
// The character that sorts highest in the keyword order: the suggestion window appends it to a
// typed prefix as the upper bound of its search.
namespace tv {

class KeywordCollator;

// Of the byte codes 1 to 255, the one whose one-character string sorts highest; a later code
// replaces the choice only when it sorts strictly higher.
char HighestSortingChar(const KeywordCollator& collator);

} // namespace tv
