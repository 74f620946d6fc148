#pragma once
// File copy and move for dictionary saves and backups. A copy never leaves a shortened or
// half-written destination: it goes to a temporary file beside the destination, which replaces
// the destination only once it is complete.
#include <string>

#include "store/core/SafeWrite.h"

namespace tv {

// Copies source to destination, or into it when it names a folder (under the source's name).
// The destination gets the current time and its own permission bits (new: 0666 less umask).
// Raises EFOpenError "Cannot open file <source>"; EFCreateError "Cannot create file
// <destination>" when it cannot be created, is read-only or is the source itself (through any
// links); EWriteError "Error writing to file" when reading or writing fails midway, leaving an
// existing destination as it was.
void CopyFileTo(const std::string& source, const std::string& destination,
                const StreamInterposer& interposer = {});

// Renames source to destination when nothing stands there yet; otherwise (a file in the way,
// another file system, any failure) copies it as CopyFileTo does, keeping the source's
// modification time, and leaves the source in place. A read-only source that cannot be renamed
// raises EFCantMove "Cannot move file <source>".
void MoveFileTo(const std::string& source, const std::string& destination);

} // namespace tv
