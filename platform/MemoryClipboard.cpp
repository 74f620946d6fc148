#include "platform/MemoryClipboard.h"

namespace tv {

bool MemoryClipboard::setText(const QString& text) {
    if (refuseWrites_) return false;
    text_ = text;
    return true;
}

} // namespace tv
