#pragma once
// Byte streams: the dictionary reader and writer, the entry records and the text streams work
// on these. read and write return the count actually moved, so a caller sees a short transfer;
// readBuffer and writeBuffer raise instead.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class Stream {
public:
    virtual ~Stream() = default;
    virtual size_t read(void* buffer, size_t count) = 0;
    virtual size_t write(const void* buffer, size_t count) = 0;
    virtual int64_t position() const = 0;
    virtual int64_t size() const = 0;
    // Absolute position; a memory stream may be positioned past its end (a write then fills the gap).
    virtual void seek(int64_t position) = 0;

    int64_t remaining() const;
    // Raise EReadError "Stream read error" / EWriteError "Stream write error" when short.
    void readBuffer(void* buffer, size_t count);
    void writeBuffer(const void* buffer, size_t count);
    void writeBytes(std::string_view bytes) { writeBuffer(bytes.data(), bytes.size()); }
};

class MemoryStream : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::string bytes) : data_(std::move(bytes)) {}

    size_t read(void* buffer, size_t count) override;
    size_t write(const void* buffer, size_t count) override;
    int64_t position() const override { return pos_; }
    int64_t size() const override { return static_cast<int64_t>(data_.size()); }
    void seek(int64_t position) override;

    const std::string& data() const { return data_; }
    void clear();                       // empty, position 0
    void setSize(int64_t size);         // truncate or zero-fill; position kept within the data

private:
    std::string data_;
    int64_t pos_ = 0;
};

// A file with a 64 KiB buffer (records are read field by field).
class FileStream : public Stream {
public:
    enum class Mode {
        Read,       // existing file, read only; EFOpenError "Cannot open file %s"
        Create,     // created or truncated, read and write; EFCreateError "Cannot create file %s"
        ReadWrite,  // existing file, read and write; EFOpenError
    };
    FileStream(const std::string& path, Mode mode);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    size_t read(void* buffer, size_t count) override;
    size_t write(const void* buffer, size_t count) override;
    int64_t position() const override;
    int64_t size() const override;
    void seek(int64_t position) override;

    // Writes out the buffer; false when the system refused part of it.
    bool flush();
    // flush, then fsync; false on any failure.
    bool sync();
    // flush and close; false when the last write failed.
    bool close();
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }

private:
    bool fillReadBuffer();
    void dropReadBuffer();

    std::string path_;
    int fd_ = -1;
    int64_t filePos_ = 0;            // position of the descriptor
    std::vector<char> buffer_;
    size_t readPos_ = 0, readLen_ = 0;   // read buffer window [readPos_, readLen_)
    size_t writeLen_ = 0;                // pending bytes to write at filePos_
    bool writeFailed_ = false;
};

} // namespace tv
