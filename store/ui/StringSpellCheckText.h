#pragma once
// A spell-check text held in a string. Outside edits go through edit(), which moves the marks the
// way an editor's cursors move.
#include <QString>
#include <map>

#include "store/ui/SpellCheckText.h"

namespace tv {

class StringSpellCheckText : public SpellCheckText {
public:
    explicit StringSpellCheckText(QString text = {});

    QString text() const override { return text_; }
    // Removes `removed` characters at position and inserts `inserted` there.
    void edit(qsizetype position, qsizetype removed, const QString& inserted);
    int markCount() const { return static_cast<int>(marks_.size()); }

protected:
    int createMark(qsizetype start, qsizetype end) override;
    void destroyMark(int id) override;
    qsizetype markStart(int id) const override;
    qsizetype markEnd(int id) const override;
    QString markedText(int id) const override;
    void replaceMarked(int id, const QString& replacement) override;

private:
    struct Range {
        qsizetype start, end;
    };
    QString text_;
    std::map<int, Range> marks_;
    int nextId_ = 1;
};

} // namespace tv
