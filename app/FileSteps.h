#pragma once
// The single file operations that opening, saving, backing up and restoring a dictionary are made
// of. Every one goes through this class, so that a test can make any one of them fail (or count
// them); the base class does them on the real file system.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "store/core/Stream.h"

namespace tv {

class FileSteps {
public:
    virtual ~FileSteps() = default;

    virtual bool Exists(const std::string& path);
    // The owner's write bit is clear (IsFileReadOnly); false for a file that is not there.
    virtual bool IsReadOnly(const std::string& path);
    // Milliseconds since 1970-01-01 UTC; none when the time cannot be read.
    virtual std::optional<int64_t> ModificationTimeMs(const std::string& path);
    // False when the file is still there afterwards; a missing file counts as deleted.
    virtual bool Delete(const std::string& path);
    // MoveFileTo: a rename, or a copy keeping the time when something stands in the way.
    virtual void Move(const std::string& source, const std::string& destination);
    // CopyFileTo.
    virtual void Copy(const std::string& source, const std::string& destination);

    // Creates path (EFCreateError "Cannot create file <path>"), with the permission bits of
    // permissionsOf when that file exists, lets write fill it, then flushes, syncs and closes
    // it (EWriteError "Error writing to file").
    virtual void WriteNewFile(const std::string& path, const std::string& permissionsOf,
                              const std::function<void(Stream&)>& write);
    // Makes backup a second name of path's current version, replacing an existing backup, without
    // taking path away: a hard link, or where that is impossible a copy keeping the time.
    virtual void KeepAsBackup(const std::string& path, const std::string& backup);
    // rename(2) of source over destination (EFCantMove "Cannot move file <source>").
    virtual void Replace(const std::string& source, const std::string& destination);

    // An existing file for reading (EFOpenError "Cannot open file <path>").
    virtual std::unique_ptr<Stream> OpenForReading(const std::string& path);

    // The steps on the real file system.
    static FileSteps& Real();
};

} // namespace tv
