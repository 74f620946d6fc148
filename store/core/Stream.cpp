/*
 * Implements the stream contract over a growable string and over a file descriptor. FileStream
 * shares one 64 KiB buffer between reading and writing, never both at once: a read first flushes
 * pending bytes, and a write first drops the read window. All file I/O uses pread or pwrite at
 * filePos_, so the descriptor's own offset is never used. position() is derived from filePos_ and
 * whichever window is live, and a failed flush stays recorded in writeFailed_ until close reports
 * it.
 */
#include "store/core/Stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/core/Exceptions.h"

namespace tv {

int64_t Stream::remaining() const {
    const int64_t left = size() - position();
    // Clamped to zero because a memory stream may stand past its end.
    return left > 0 ? left : 0;
}

void Stream::readBuffer(void* buffer, size_t count) {
    if (count != 0 && read(buffer, count) != count) throw EReadError("Stream read error");
}

void Stream::writeBuffer(const void* buffer, size_t count) {
    if (count != 0 && write(buffer, count) != count) throw EWriteError("Stream write error");
}

// --- MemoryStream

size_t MemoryStream::read(void* buffer, size_t count) {
    const int64_t size = static_cast<int64_t>(data_.size());
    if (pos_ >= size || count == 0) return 0;
    const size_t n = std::min<size_t>(count, static_cast<size_t>(size - pos_));
    std::memcpy(buffer, data_.data() + pos_, n);
    pos_ += static_cast<int64_t>(n);
    return n;
}

size_t MemoryStream::write(const void* buffer, size_t count) {
    if (count == 0) return 0;
    const size_t end = static_cast<size_t>(pos_) + count;
    // Writing past the end zero-fills the gap: at position 10 in 4 bytes, writing 3 bytes gives 13
    // bytes, with bytes 4..9 zero.
    if (end > data_.size()) data_.resize(end, '\0');
    std::memcpy(data_.data() + pos_, buffer, count);
    pos_ = static_cast<int64_t>(end);
    return count;
}

void MemoryStream::seek(int64_t position) { pos_ = position < 0 ? 0 : position; }

void MemoryStream::clear() {
    data_.clear();
    pos_ = 0;
}

void MemoryStream::setSize(int64_t size) {
    data_.resize(static_cast<size_t>(size < 0 ? 0 : size), '\0');
    // The position is pulled back only when the new size is below it, and never below 0.
    if (pos_ > size) pos_ = size < 0 ? 0 : size;
}

// --- FileStream

namespace {
constexpr size_t kBufferSize = 64 * 1024;
}

FileStream::FileStream(const std::string& path, Mode mode) : path_(path), buffer_(kBufferSize) {
    switch (mode) {
    case Mode::Read:
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        break;
    case Mode::ReadWrite:
        fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        break;
    case Mode::Create:
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        break;
    }
    if (fd_ >= 0) {
        struct stat st {};
        // open succeeds on a directory in read-only mode, so a directory is rejected here like a
        // missing file.
        if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    if (fd_ < 0) {
        if (mode == Mode::Create) throw EFCreateError("Cannot create file " + path);
        throw EFOpenError("Cannot open file " + path);
    }
}

FileStream::~FileStream() { close(); }

bool FileStream::flush() {
    if (fd_ < 0) return !writeFailed_;
    size_t done = 0;
    while (done < writeLen_) {
        const ssize_t n = ::pwrite(fd_, buffer_.data() + done, writeLen_ - done, filePos_);
        if (n < 0 && errno == EINTR) continue;
        // A zero-byte result would loop forever, so it counts as a failure. The pending bytes are
        // discarded and writeFailed_ stays set, so later writes return 0 and close returns false.
        if (n <= 0) {
            writeFailed_ = true;
            writeLen_ = 0;
            return false;
        }
        done += static_cast<size_t>(n);
        filePos_ += n;
    }
    writeLen_ = 0;
    return !writeFailed_;
}

bool FileStream::sync() {
    if (!flush()) return false;
    return fd_ >= 0 && ::fsync(fd_) == 0;
}

bool FileStream::close() {
    if (fd_ < 0) return !writeFailed_;
    const bool ok = flush();
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return ok && closed;
}

void FileStream::dropReadBuffer() {
    // The descriptor stands past the buffered window; bring the logical position back.
    if (readLen_ > readPos_) filePos_ -= static_cast<int64_t>(readLen_ - readPos_);
    readPos_ = readLen_ = 0;
}

bool FileStream::fillReadBuffer() {
    readPos_ = readLen_ = 0;
    for (;;) {
        const ssize_t n = ::pread(fd_, buffer_.data(), buffer_.size(), filePos_);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        readLen_ = static_cast<size_t>(n);
        filePos_ += n;
        return true;
    }
}

size_t FileStream::read(void* buffer, size_t count) {
    if (fd_ < 0 || count == 0) return 0;
    if (writeLen_ != 0 && !flush()) return 0;
    char* out = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < count) {
        if (readPos_ == readLen_) {
            // With the buffer empty and at least 64 KiB still wanted, the data goes straight into
            // the caller's memory.
            if (count - done >= buffer_.size()) {
                // Large reads bypass the buffer.
                const ssize_t n = ::pread(fd_, out + done, count - done, filePos_);
                if (n < 0 && errno == EINTR) continue;
                // End of file or an error ends the loop, and the caller gets a short count.
                if (n <= 0) break;
                done += static_cast<size_t>(n);
                filePos_ += n;
                continue;
            }
            if (!fillReadBuffer()) break;
        }
        const size_t n = std::min(count - done, readLen_ - readPos_);
        std::memcpy(out + done, buffer_.data() + readPos_, n);
        readPos_ += n;
        done += n;
    }
    return done;
}

size_t FileStream::write(const void* buffer, size_t count) {
    if (fd_ < 0 || count == 0 || writeFailed_) return 0;
    if (readLen_ != 0) dropReadBuffer();
    const char* in = static_cast<const char*>(buffer);
    size_t done = 0;
    while (done < count) {
        // A full buffer is flushed first; if that fails, only the count accepted so far is
        // returned.
        if (writeLen_ == buffer_.size() && !flush()) return done;
        const size_t n = std::min(count - done, buffer_.size() - writeLen_);
        std::memcpy(buffer_.data() + writeLen_, in + done, n);
        writeLen_ += n;
        done += n;
    }
    return done;
}

int64_t FileStream::position() const {
    // While reading, filePos_ stands past the window, so the unread part is subtracted; while
    // writing, pending bytes count as already written.
    if (readLen_ != 0) return filePos_ - static_cast<int64_t>(readLen_ - readPos_);
    return filePos_ + static_cast<int64_t>(writeLen_);
}

int64_t FileStream::size() const {
    if (fd_ < 0) return 0;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return 0;
    // Buffered bytes are not yet on disk, so an empty file with 10 pending bytes reports size 10.
    return std::max<int64_t>(st.st_size, filePos_ + static_cast<int64_t>(writeLen_));
}

void FileStream::seek(int64_t position) {
    // Pending bytes go out at the old position before filePos_ moves, and the read window is
    // dropped because it no longer matches.
    if (writeLen_ != 0) flush();
    readPos_ = readLen_ = 0;
    filePos_ = position < 0 ? 0 : position;
}

} // namespace tv
