#pragma once
// The dictionary file's header on disk: CRC-16, scrambling, and the header reader and writer for
// header versions 5, 6 and 7 (7 is the only one written).
#include <cstddef>
#include <cstdint>

#include "store/core/TDictionaryHeader.h"

namespace tv {

class Stream;

inline constexpr const char* kUnrecognizedHeaderMessage =
    "Unrecognized file header (you may need a newer version of Tavelkorn)";
inline constexpr const char* kErrorWritingToFileMessage = "Error writing to file";

// CRC-16/XMODEM: polynomial 0x1021, initial value 0, no reflection, no final XOR.
uint16_t CalcCrc16(const void* buffer, size_t length);

// XORs even bytes with the key's high byte and odd bytes with its low byte; a second call undoes it.
void ScrambleHeader(void* buffer, size_t length, uint16_t key);

struct HeaderRead {
    TDictionaryHeader header;  // converted to the version-7 layout: CRC 0, Version 7
    int version = 0;           // the header version the file carried: 5, 6 or 7
};

// Reads and checks the header at the stream's position; raises Exception with
// kUnrecognizedHeaderMessage on a short read, another version or a failed check.
HeaderRead ReadDictionaryHeader(Stream& stream);

// Writes the header with its CRC, scrambled; raises Exception with kErrorWritingToFileMessage on a
// short write. The header given is not changed.
void WriteDictionaryHeader(Stream& stream, const TDictionaryHeader& header);

} // namespace tv
