#pragma once
// The form of an input box: a prompt, a one-line edit and OK / Cancel, in the fixed geometry of
// a 96-dpi dialog (no layout manager; the height follows the prompt's lines).
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

class TInputDialogBox : public QDialog {
    Q_OBJECT
public:
    explicit TInputDialogBox(QWidget* parent = nullptr);

    // Title, prompt and default answer; lays the controls out below the prompt and centres the
    // box on the primary screen.
    void setUp(const QString& caption, const QString& prompt, const QString& text);

    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

} // namespace tv
