#pragma once
// One dictionary entry: keyword, description, expansion text, shortcut, flag word and the number
// of the linked dictionary it came from. Strings are cp1252 bytes as the files hold them.
#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

class MemoryStream;
class Stream;

class TDictionaryItem {
public:
    static constexpr uint16_t kLockedFlag = 0x0001;
    // A format-7 record stores each length in one byte.
    static constexpr size_t kMaxRecordString = 255;

    TDictionaryItem() = default;

    // Keyword, description and text empty, ShortCut and LinkIndex 0; Flags keeps its value.
    void Clear();
    // Copies every field as it is, without normalising.
    void Assign(const TDictionaryItem& source);

    const std::string& GetKeyword() const { return keyword_; }
    // Stores NormaliseKeyword of the value.
    void SetKeyword(std::string_view keyword);
    const std::string& GetDescription() const { return description_; }
    // Stores TrimUpToZero of the value, case kept.
    void SetDescription(std::string_view description);
    // The trimmed description; when that is empty, the first 80 bytes of the text with every
    // byte below 32 made a space.
    std::string GetDisplayDescription() const;
    size_t DisplayDescriptionLength() const;

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text) { text_.assign(text); }
    const char* TextBuffer() const { return text_.c_str(); }
    int32_t TextLength() const { return static_cast<int32_t>(text_.size()); }
    // Appends the text and one zero byte at the stream's position.
    void TextToStream(MemoryStream& stream) const;
    // Text := the stream's bytes from position 0 without the last one (the zero).
    void SetTextFromStream(MemoryStream& stream);

    uint16_t GetShortCut() const { return shortCut_; }
    void SetShortCut(uint16_t shortCut) { shortCut_ = shortCut; }
    uint16_t GetFlags() const { return flags_; }
    void SetFlags(uint16_t flags) { flags_ = flags; }
    bool Locked() const { return (flags_ & kLockedFlag) != 0; }
    void SetLocked(bool locked);
    uint8_t GetLinkIndex() const { return linkIndex_; }
    void SetLinkIndex(uint8_t linkIndex) { linkIndex_ = linkIndex; }

    // One format-7 record; false as soon as a write comes out short. Keyword and description
    // are cut to 255 bytes so that every record written reads back.
    bool WriteToStream(Stream& stream) const;
    // One record (formats 5 and 6 when oldFile, else format 7); false with the entry cleared when
    // the record is damaged or cut off. Keyword and description end at their first zero byte.
    bool ReadFromStream(Stream& stream, bool oldFile);
    bool ReadFromMemoryStream(MemoryStream& stream);

    // Bytes 0..32 removed from both ends.
    static std::string_view Trim(std::string_view value);
    // Trimmed, then up to the first zero byte that is left, trimmed again: the part of a value a
    // record keeps (its reader ends a keyword or description at a zero byte).
    static std::string_view TrimUpToZero(std::string_view value);
    // TrimUpToZero, lower-cased: the form keywords are stored and looked up in.
    static std::string NormaliseKeyword(std::string_view keyword);

private:
    bool readRecord(Stream& stream, bool oldFile);
    bool readOldFixedPart(Stream& stream, int32_t& textLengthPlusOne);
    bool readRecordFields(Stream& stream, int32_t& textLengthPlusOne);
    bool readText(Stream& stream, int32_t textLengthPlusOne);

    uint16_t shortCut_ = 0;
    uint16_t flags_ = 0;
    std::string text_;
    std::string description_;
    std::string keyword_;
    uint8_t linkIndex_ = 0;
};

} // namespace tv
