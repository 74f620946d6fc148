#pragma once
// The spell-check text of a memo (QPlainTextEdit or QTextEdit): marks are QTextCursors on its
// document, so they follow whatever the user types while the check waits. When the memo is
// gone the text reads as empty and changes do nothing.
#include <QPointer>
#include <QTextCursor>
#include <map>

#include "store/ui/SpellCheckText.h"

class QPlainTextEdit;
class QTextDocument;
class QTextEdit;

namespace tv {

class MemoSpellCheckText : public SpellCheckText {
public:
    explicit MemoSpellCheckText(QPlainTextEdit* memo);
    explicit MemoSpellCheckText(QTextEdit* memo);

    QString text() const override;

protected:
    int createMark(qsizetype start, qsizetype end) override;
    void destroyMark(int id) override;
    qsizetype markStart(int id) const override;
    qsizetype markEnd(int id) const override;
    QString markedText(int id) const override;
    void replaceMarked(int id, const QString& replacement) override;
    void showMarked(int id) override;

private:
    QPointer<QTextDocument> document_;
    QPointer<QPlainTextEdit> plainMemo_;
    QPointer<QTextEdit> richMemo_;
    std::map<int, QTextCursor> marks_;
    int nextId_ = 1;
};

} // namespace tv
