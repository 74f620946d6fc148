#pragma once
// A text source of the readers of other products' lists, read whole as bytes. A byte 0x1A ends
// the text; every other byte, zero included, is an ordinary character. Three line readers, as
// the formats need them.
#include <string>
#include <string_view>

namespace tv {

class TextSource {
public:
    explicit TextSource(std::string bytes);
    // The whole file; the file errors of ReadWholeFile.
    static TextSource FromFile(const std::string& path);

    bool AtEnd() const { return position_ >= bytes_.size(); }
    // Nothing more is read.
    void SkipRest() { position_ = bytes_.size(); }

    // A line ends at an LF (not part of it); every CR is dropped; the end ends the last line,
    // so "a\n" is one line and "a\n\n" two. An empty string at the end.
    std::string ReadTextLine();
    // As ReadTextLine, and a run of 0xFF bytes is dropped together with the next byte that is
    // not 0xFF, whatever it is (an LF then does not end the line).
    std::string ReadTextLineDroppingFF();
    // A line ends at a CR, and an LF right after it goes with it; a lone LF is an ordinary
    // character.
    std::string ReadCrLine();

private:
    std::string bytes_;
    size_t position_ = 0;
};

} // namespace tv
