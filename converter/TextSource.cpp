/*
 * Holds a whole file's bytes, cut at the first 0x1A, and one read position. The three line readers
 * share that position, so calls may be mixed, and each continues where the last one stopped.
 */
#include "converter/TextSource.h"

#include "converter/ConverterFiles.h"

namespace tv {

TextSource::TextSource(std::string bytes) : bytes_(std::move(bytes)) {
    // Cut once at construction, so no reader ever sees 0x1A or anything after it.
    const size_t end = bytes_.find('\x1A');
    if (end != std::string::npos) bytes_.resize(end);
}

TextSource TextSource::FromFile(const std::string& path) { return TextSource(ReadWholeFile(path)); }

std::string TextSource::ReadTextLine() {
    std::string line;
    while (position_ < bytes_.size()) {
        const char c = bytes_[position_++];
        if (c == '\n') break;
        if (c != '\r') line += c;
    }
    return line;
}

std::string TextSource::ReadTextLineDroppingFF() {
    std::string line;
    while (position_ < bytes_.size()) {
        const char c = bytes_[position_++];
        if (c == '\xFF') {
            while (position_ < bytes_.size() && bytes_[position_] == '\xFF') ++position_;
            if (position_ < bytes_.size()) ++position_;
            continue;
        }
        if (c == '\n') break;
        if (c != '\r') line += c;
    }
    return line;
}

std::string TextSource::ReadCrLine() {
    // find returns npos when there is no CR, and clamping it to size makes the last line run to
    // the end.
    const size_t end = std::min(bytes_.find('\r', position_), bytes_.size());
    std::string line = bytes_.substr(position_, end - position_);
    position_ = end;
    if (position_ < bytes_.size()) {
        ++position_;
        if (position_ < bytes_.size() && bytes_[position_] == '\n') ++position_;
    }
    return line;
}

} // namespace tv
