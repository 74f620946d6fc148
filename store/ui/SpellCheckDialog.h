#pragma once
// The modeless dialog of a spell check: shows the reported word with its suggestions and passes
// the user's choice to the run. It says when the check has ended (reached the end of the text,
// or cancelled); its owner then closes it.
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tv {

class SpellCheckRun;
class TMessageDialog;

class SpellCheckDialog : public QDialog {
    Q_OBJECT
public:
    SpellCheckDialog(SpellCheckRun& run, QWidget* parent);

    // Shows the reported word; says the check ended when there is none.
    void refresh();
    // Lets go of the run: from now on the dialog does nothing.
    void detach();

    QLabel* PromptLabel;
    QLabel* WordLabel;
    QLineEdit* ChangeToEdit;
    QListWidget* SuggestionList;
    QLabel* WordCountLabel;
    QPushButton* IgnoreBtn;
    QPushButton* IgnoreAllBtn;
    QPushButton* ChangeBtn;
    QPushButton* ChangeAllBtn;
    QPushButton* AddBtn;
    QPushButton* DeleteBtn;
    QPushButton* UndoBtn;
    QPushButton* CancelBtn;
    TMessageDialog* WordNotSavedMsg;

signals:
    void checkEnded(bool cancelled);

public slots:
    void reject() override;

private:
    QPushButton* button(const char* text, const char* name, void (SpellCheckDialog::*action)());
    void ignoreClick();
    void ignoreAllClick();
    void changeClick();
    void changeAllClick();
    void addClick();
    void deleteClick();
    void undoClick();

    SpellCheckRun* run_;
};

} // namespace tv
