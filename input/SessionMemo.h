#pragma once
// The text an input session walks: the review window's memo, or a plain string in tests and the
// probe. Texts are cp1252 bytes.
#include <string>
#include <string_view>

namespace tv {

class SessionMemo {
public:
    virtual ~SessionMemo() = default;
    virtual std::string text() const = 0;
    // Replaces the whole text and clears the modified flag.
    virtual void setText(std::string_view text) = 0;
    // Replaces length bytes at start and sets the modified flag.
    virtual void replace(size_t start, size_t length, std::string_view bytes) = 0;
    virtual bool modified() const = 0;
    virtual void setModified(bool modified) = 0;
};

class PlainSessionMemo : public SessionMemo {
public:
    PlainSessionMemo() = default;
    explicit PlainSessionMemo(std::string text) : text_(std::move(text)) {}
    std::string text() const override { return text_; }
    void setText(std::string_view text) override {
        text_ = std::string(text);
        modified_ = false;
    }
    void replace(size_t start, size_t length, std::string_view bytes) override {
        text_.replace(start, length, bytes);
        modified_ = true;
    }
    bool modified() const override { return modified_; }
    void setModified(bool modified) override { modified_ = modified; }

private:
    std::string text_;
    bool modified_ = false;
};

} // namespace tv
