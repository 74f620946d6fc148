#pragma once
// A clipboard that lives in memory: for tests, and for runs without a display.
#include "platform/Clipboard.h"

namespace tv {

class MemoryClipboard : public Clipboard {
public:
    std::optional<QString> text() override { return text_; }
    bool setText(const QString& text) override;
    void clear() { text_.reset(); }
    // Lets a test refuse the next writes, as a clipboard held by another program would.
    void setRefuseWrites(bool refuse) { refuseWrites_ = refuse; }

private:
    std::optional<QString> text_;
    bool refuseWrites_ = false;
};

} // namespace tv
