#pragma once
// The system clipboard through QClipboard (needs a QGuiApplication).
#include "platform/Clipboard.h"

namespace tv {

class QtClipboard : public Clipboard {
public:
    std::optional<QString> text() override;
    bool setText(const QString& text) override;
    bool setPasteText(const QString& text) override;
};

} // namespace tv
