/*
 * Builds the spell check dialog's widgets and wires each button to a handler. Each handler passes
 * the choice to the SpellCheckRun and then calls refresh(). refresh() reads the run's current
 * issue into the labels, the suggestion list and the button states; when there is no issue it
 * emits checkEnded(false). Cancel emits checkEnded(true). After detach() the run pointer is null,
 * and every handler returns at once.
 */
#include "store/ui/SpellCheckDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/ui/SpellCheckRun.h"
#include "store/ui/SpellCheckTexts.h"
#include "store/ui/TMessageDialog.h"

namespace tv {

namespace T = SpellCheckTexts;

SpellCheckDialog::SpellCheckDialog(SpellCheckRun& run, QWidget* parent) : QDialog(parent), run_(&run) {
    setObjectName("SpellCheckDialog");
    setWindowTitle(T::DialogCaption);
    // Modeless, so the program's other windows stay usable while the dialog is shown.
    setModal(false);

    PromptLabel = new QLabel(this);
    WordLabel = new QLabel(this);
    WordLabel->setObjectName("WordLabel");
    // Plain text, so a reported word is never read as markup.
    WordLabel->setTextFormat(Qt::PlainText);
    QFont bold = WordLabel->font();
    bold.setBold(true);
    WordLabel->setFont(bold);
    auto* changeToLabel = new QLabel(T::ChangeTo, this);
    ChangeToEdit = new QLineEdit(this);
    ChangeToEdit->setObjectName("ChangeToEdit");
    changeToLabel->setBuddy(ChangeToEdit);
    auto* suggestionsLabel = new QLabel(T::Suggestions, this);
    SuggestionList = new QListWidget(this);
    SuggestionList->setObjectName("SuggestionList");
    suggestionsLabel->setBuddy(SuggestionList);
    WordCountLabel = new QLabel(this);
    WordCountLabel->setObjectName("WordCountLabel");

    auto* words = new QVBoxLayout;
    words->addWidget(PromptLabel);
    words->addWidget(WordLabel);
    words->addWidget(changeToLabel);
    words->addWidget(ChangeToEdit);
    words->addWidget(suggestionsLabel);
    words->addWidget(SuggestionList, 1);
    words->addWidget(WordCountLabel);

    auto* buttons = new QVBoxLayout;
    // Each assignment inside the braced list sets the member and also hands the button to the
    // loop; the buttons stack in this order.
    for (QPushButton* b : {IgnoreBtn = button(T::Ignore, "IgnoreBtn", &SpellCheckDialog::ignoreClick),
                           IgnoreAllBtn = button(T::IgnoreAll, "IgnoreAllBtn", &SpellCheckDialog::ignoreAllClick),
                           ChangeBtn = button(T::Change, "ChangeBtn", &SpellCheckDialog::changeClick),
                           ChangeAllBtn = button(T::ChangeAll, "ChangeAllBtn", &SpellCheckDialog::changeAllClick),
                           AddBtn = button(T::Add, "AddBtn", &SpellCheckDialog::addClick),
                           DeleteBtn = button(T::Delete, "DeleteBtn", &SpellCheckDialog::deleteClick),
                           UndoBtn = button(T::Undo, "UndoBtn", &SpellCheckDialog::undoClick)}) {
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    CancelBtn = new QPushButton(T::Cancel, this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, &SpellCheckDialog::reject);
    buttons->addWidget(CancelBtn);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(words, 1);
    layout->addLayout(buttons);

    // Picking a suggestion copies it into the Change to box; the empty text reported for a cleared
    // list is skipped.
    connect(SuggestionList, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) ChangeToEdit->setText(text);
    });
    // A double click changes the word at once. changeClick itself returns while Change is
    // disabled, as it is for a repeated word.
    connect(SuggestionList, &QListWidget::itemDoubleClicked, this, &SpellCheckDialog::changeClick);

    // Created once as a child of the dialog; addClick fills in its two format arguments each time
    // it is used.
    WordNotSavedMsg = new TMessageDialog(this);
    WordNotSavedMsg->Text = T::WordNotSaved;
    WordNotSavedMsg->MsgType = mtError;
    WordNotSavedMsg->Caption = T::MessageCaption;
}

// Creates a child push button with an object name and connects its clicked signal to the given
// member function.
QPushButton* SpellCheckDialog::button(const char* text, const char* name, void (SpellCheckDialog::*action)()) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // Not auto-default, so Enter goes to the default that refresh() sets (Change or Delete) rather
    // than to the focused button.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, action);
    return b;
}

void SpellCheckDialog::detach() { run_ = nullptr; }

void SpellCheckDialog::refresh() {
    if (!run_) return;
    const std::optional<SpellCheckIssue>& issue = run_->current();
    if (!issue) {
        emit checkEnded(false);   // last: the owner may close the dialog now
        return;
    }
    const bool repeated = issue->kind == SpellCheckIssue::Kind::Repeated;
    PromptLabel->setText(repeated ? T::RepeatedWord : T::NotInDictionary);
    WordLabel->setText(issue->word);
    ChangeToEdit->setText(issue->word);
    // A repeated word can only be ignored, deleted or undone, so the change controls, Ignore All
    // and Add are switched off for it.
    ChangeToEdit->setEnabled(!repeated);
    // Signals are blocked so that clearing and refilling the list does not overwrite the Change to
    // box through currentTextChanged.
    SuggestionList->blockSignals(true);
    SuggestionList->clear();
    SuggestionList->addItems(issue->suggestions);
    SuggestionList->setCurrentRow(-1);   // none chosen for the user
    SuggestionList->blockSignals(false);
    SuggestionList->setEnabled(!repeated);
    for (QPushButton* b : {IgnoreAllBtn, ChangeBtn, ChangeAllBtn, AddBtn}) b->setEnabled(!repeated);
    DeleteBtn->setVisible(repeated);
    // Enter deletes a repeated word and changes any other word.
    DeleteBtn->setDefault(repeated);
    ChangeBtn->setDefault(!repeated);
    UndoBtn->setEnabled(run_->canUndo());
    // arg() puts the run's word count into the WordsChecked text.
    WordCountLabel->setText(QString(T::WordsChecked).arg(run_->wordCount()));
    // Called last, after every widget is set, so the run can show where the reported word is in
    // the text.
    run_->showCurrent();
}

void SpellCheckDialog::reject() {
    // QDialog::reject hides the dialog first. checkEnded(true) is emitted only while the dialog is
    // attached, so a detached dialog closes without it.
    QDialog::reject();
    if (run_) emit checkEnded(true);
}

void SpellCheckDialog::ignoreClick() {
    if (!run_) return;
    run_->ignore();
    refresh();
}

void SpellCheckDialog::ignoreAllClick() {
    if (!run_) return;
    run_->ignoreAll();
    refresh();
}

void SpellCheckDialog::changeClick() {
    // The isEnabled check also covers the double-click path, which does not pass through the
    // button.
    if (!run_ || !ChangeBtn->isEnabled()) return;
    run_->change(ChangeToEdit->text());
    refresh();
}

void SpellCheckDialog::changeAllClick() {
    if (!run_) return;
    run_->changeAll(ChangeToEdit->text());
    refresh();
}

void SpellCheckDialog::addClick() {
    if (!run_ || !run_->current()) return;
    // The word is copied before add(), because add() moves the run on to the next word.
    const QString word = run_->current()->word;
    if (const std::optional<std::string> error = run_->add()) {
        // A failed save only shows the message; refresh() still moves the dialog on to the next
        // word.
        WordNotSavedMsg->ExecuteFmt({word, QString::fromStdString(*error)});
    }
    refresh();
}

void SpellCheckDialog::deleteClick() {
    if (!run_) return;
    run_->deleteRepeated();
    refresh();
}

void SpellCheckDialog::undoClick() {
    if (!run_) return;
    run_->undo();
    refresh();
}

} // namespace tv
