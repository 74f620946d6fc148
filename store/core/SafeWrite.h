#pragma once
// Files that hold the user's work are never rewritten in place: the new contents go to a
// temporary file in the same folder, which is flushed, synced and then renamed over the old
// one. A failed write leaves the old file exactly as it was and no temporary file behind.
#include <functional>
#include <memory>
#include <string>

#include "store/core/Stream.h"

namespace tv {

// Lets a test put a stream of its own (a failing one, say) between the writer and the file.
using StreamInterposer = std::function<std::unique_ptr<Stream>(Stream& file)>;

// Writes path through writer. The file keeps the permission bits of the file it replaces (a new
// one gets 0666 less the umask); a symbolic link keeps pointing at its target, which is replaced.
// Raises EFCreateError "Cannot create file <path>" (its Reason() the system's) when the
// temporary file cannot be made, EWriteError "Error writing to file" when writing, syncing or
// renaming fails; exceptions of the writer pass through. In every failing case the temporary
// file is removed.
void writeFileSafely(const std::string& path, const std::function<void(Stream&)>& writer,
                     const StreamInterposer& interposer = {});

// Syncs the folder that holds path, so that a rename in it is on the disk.
void SyncFolderOf(const std::string& path);

// The file a path finally names, following symbolic links (the path itself when it names none).
std::string resolveLinkTarget(const std::string& path);

} // namespace tv
