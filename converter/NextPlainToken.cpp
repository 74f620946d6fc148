/*
 * Splits a line into tokens one at a time, advancing the caller's cursor view; e.g. "a,,b" with
 * ',' gives "a", then "b" once the extra comma is skipped.
 */
#include "converter/NextPlainToken.h"

namespace tv {

std::string_view NextPlainToken(std::string_view& cursor, char separator) {
    size_t start = 0;
    while (start < cursor.size() && cursor[start] == separator) ++start;
    const size_t end = cursor.find(separator, start);
    if (end == std::string_view::npos) {
        const std::string_view token = cursor.substr(start);
        cursor = cursor.substr(cursor.size());
        return token;
    }
    const std::string_view token = cursor.substr(start, end - start);
    cursor = cursor.substr(end + 1);
    return token;
}

} // namespace tv
