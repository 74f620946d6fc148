/*
 * Tries each byte code from 1 to 255 as a one-character string and keeps the one the collator
 * ranks highest.
 */
#include "engine/HighestChar.h"

#include <string>

#include "store/core/KeywordCollator.h"

namespace tv {

char HighestSortingChar(const KeywordCollator& collator) {
    std::string best(1, '\x01');
    for (int code = 2; code <= 255; ++code) {
        const std::string candidate(1, static_cast<char>(code));
        if (collator.compare(candidate, best) > 0) best = candidate;
    }
    return best[0];
}

} // namespace tv
