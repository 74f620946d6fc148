#pragma once
// A stream that passes the first N bytes through to another and then refuses every further
// byte: stands in for a full disk or a broken device.
#include <cstdint>

#include "store/core/Stream.h"

namespace tv::test {

class FailingStream : public Stream {
public:
    FailingStream(Stream& inner, int64_t bytesAllowed) : inner_(inner), left_(bytesAllowed) {}

    size_t read(void* buffer, size_t count) override { return inner_.read(buffer, count); }
    size_t write(const void* buffer, size_t count) override {
        const size_t allowed = left_ <= 0 ? 0 : (static_cast<int64_t>(count) < left_ ? count : static_cast<size_t>(left_));
        const size_t written = allowed ? inner_.write(buffer, allowed) : 0;
        left_ -= static_cast<int64_t>(written);
        return written;
    }
    int64_t position() const override { return inner_.position(); }
    int64_t size() const override { return inner_.size(); }
    void seek(int64_t position) override { inner_.seek(position); }

private:
    Stream& inner_;
    int64_t left_;
};

} // namespace tv::test
