#pragma once
// The find dialog that searches an edit control itself: modeless, on top of the other windows,
// downwards only, with Match whole word and Match case. Its find button fires OnFind, searches
// MemoControl from its selection and reports the result through OnWordFound or OnWordNotFound.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DialogPresenter.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tv {

class TXFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit TXFindDialog(QWidget* parent = nullptr);

    QPointer<QPlainTextEdit> MemoControl;
    // Shown after a miss with the find text for "%s"; an empty text shows nothing.
    QString NotFoundMsg;
    std::function<void()> OnFind;
    std::function<void()> OnWordFound;
    std::function<void()> OnWordNotFound;

    // Shows and raises the dialog where it stands.
    void Execute();
    // The find button.
    void Find();
    QString GetDialogTitle() const;

    // The text to find in cp1252, and the options for FindTextInBuffer (always downwards).
    std::string FindText() const;
    void SetFindText(const QString& text);
    bool MatchCase() const;
    bool WholeWord() const;
    unsigned Options() const;

    bool FindInEdit(QPlainTextEdit* edit, std::string_view text) const;
    static std::optional<size_t> SearchBuffer(std::string_view buffer, unsigned options, std::string_view text,
                                              size_t selectionStart, size_t selectionLength);

    QLineEdit* FindEdit;
    QCheckBox* WholeWordCheck;
    QCheckBox* MatchCaseCheck;
    QPushButton* FindNextBtn;
    QPushButton* CancelBtn;

private:
    void message(const QString& text, TMsgDlgType icon);
};

} // namespace tv
