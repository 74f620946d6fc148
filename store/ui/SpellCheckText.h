#pragma once
// The text a spell check walks and changes. The check is modeless, so the user may edit the text
// while the check waits: every place the check keeps (the reported word, its undo steps, where it
// goes on) is a mark that follows such edits, never a stored offset.
//
// A mark covers a range. An edit before a mark shifts it; a mark end inside a removed range moves
// to where the removal happened; text inserted exactly at a mark end lands before it (the end moves
// past the insertion). This is how a QTextCursor follows its document.
#include <QString>
#include <utility>

namespace tv {

class SpellCheckText {
public:
    // A handle on one mark; it removes the mark when it goes. Must not outlive its text.
    class Mark {
    public:
        Mark() = default;
        Mark(Mark&& other) noexcept { swap(other); }
        Mark& operator=(Mark&& other) noexcept { Mark(std::move(other)).swap(*this); return *this; }
        ~Mark() { if (text_) text_->destroyMark(id_); }

        bool valid() const { return text_ != nullptr; }
        qsizetype start() const { return text_->markStart(id_); }
        qsizetype end() const { return text_->markEnd(id_); }
        QString text() const { return text_->markedText(id_); }
        // Replaces the marked range; the mark then covers the replacement.
        void replace(const QString& replacement) { text_->replaceMarked(id_, replacement); }

    private:
        friend class SpellCheckText;
        Mark(SpellCheckText* text, int id) : text_(text), id_(id) {}
        void swap(Mark& other) noexcept { std::swap(text_, other.text_); std::swap(id_, other.id_); }
        SpellCheckText* text_ = nullptr;
        int id_ = 0;
    };

    virtual ~SpellCheckText() = default;

    // The whole text as it stands now; positions are UTF-16 offsets into it.
    virtual QString text() const = 0;
    Mark mark(qsizetype start, qsizetype end) { return Mark(this, createMark(start, end)); }
    Mark mark(qsizetype position) { return mark(position, position); }
    // Lets the user see the marked range (selects it in an editor).
    void show(const Mark& mark) { showMarked(mark.id_); }

protected:
    virtual int createMark(qsizetype start, qsizetype end) = 0;
    virtual void destroyMark(int id) = 0;
    virtual qsizetype markStart(int id) const = 0;
    virtual qsizetype markEnd(int id) const = 0;
    virtual QString markedText(int id) const = 0;
    virtual void replaceMarked(int id, const QString& replacement) = 0;
    virtual void showMarked(int id) {}
};

} // namespace tv
