#pragma once
// A clipboard that lives in memory: for tests, and for runs without a display.
#include <map>

#include "platform/Clipboard.h"

namespace tv {

class MemoryClipboard : public Clipboard {
public:
    std::optional<QString> text() override { return text_; }
    bool setText(const QString& text) override;
    std::optional<QByteArray> data(const QString& format) override;
    bool setData(const QString& format, const QByteArray& bytes) override;
    bool hasFormat(const QString& format) override { return formats_.count(format) > 0; }
    void clear() override;
    // Lets a test refuse the next writes, as a clipboard held by another program would.
    void setRefuseWrites(bool refuse) { refuseWrites_ = refuse; }

private:
    std::optional<QString> text_;
    std::map<QString, QByteArray> formats_;
    bool refuseWrites_ = false;
};

} // namespace tv
