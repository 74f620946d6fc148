#pragma once
// The converter's readers over any bytes: the bytes as the source file of one type, read and
// merged as into a new destination; the destination list read back from what a save would
// write holds the same entries, so the counts the run reports are what the file holds.
#include <string_view>

namespace tv::fuzz {

void RunConverterReader(int fileType, std::string_view source);

} // namespace tv::fuzz
