/*
 * Holds clipboard contents in memory as either one text or one byte format, since every successful
 * write replaces everything that was there.
 */
#include "platform/MemoryClipboard.h"

namespace tv {

bool MemoryClipboard::setText(const QString& text) {
    // A refused write leaves the earlier contents untouched.
    if (refuseWrites_) return false;
    formats_.clear();
    text_ = text;
    return true;
}

std::optional<QByteArray> MemoryClipboard::data(const QString& format) {
    const auto found = formats_.find(format);
    if (found == formats_.end()) return std::nullopt;
    return found->second;
}

bool MemoryClipboard::setData(const QString& format, const QByteArray& bytes) {
    if (refuseWrites_) return false;
    clear();
    formats_[format] = bytes;
    return true;
}

void MemoryClipboard::clear() {
    text_.reset();
    formats_.clear();
}

} // namespace tv
