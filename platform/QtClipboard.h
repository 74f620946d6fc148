#pragma once
// The system clipboard through QClipboard (needs a QGuiApplication).
#include "platform/Clipboard.h"

namespace tv {

class QtClipboard : public Clipboard {
public:
    std::optional<QString> text() override;
    bool setText(const QString& text) override;
    bool setPasteText(const QString& text) override;
    std::optional<QByteArray> data(const QString& format) override;
    bool setData(const QString& format, const QByteArray& bytes) override;
    bool hasFormat(const QString& format) override;
    void clear() override;
};

} // namespace tv
