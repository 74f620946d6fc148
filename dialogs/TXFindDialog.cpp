/*
 * A modeless find dialog that searches a plain text edit downwards. Find Next calls Find, which
 * fires OnFind and converts the find text to cp1252. It then searches MemoControl with the options
 * from the two check boxes, and fires OnWordFound, or OnWordNotFound followed by the not-found
 * message. Messages go through the current dialog presenter, owned by this dialog and captioned
 * with its title.
 */
#include "dialogs/TXFindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/DialogPresenter.h"
#include "store/core/Cp1252Qt.h"
#include "store/core/TextSearch.h"
#include "store/ui/EditSearch.h"
#include "store/ui/FmtValue.h"
#include "store/ui/TDialogComponent.h"

namespace tv {
namespace {

constexpr int kMaxTitle = 255;

} // namespace

TXFindDialog::TXFindDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      NotFoundMsg(QStringLiteral("Search string \"%s\" not found")) {
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);
    auto* label = new QLabel(QStringLiteral("Fi&nd what:"), this);
    FindEdit = new QLineEdit(this);
    label->setBuddy(FindEdit);
    WholeWordCheck = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    MatchCaseCheck = new QCheckBox(QStringLiteral("Match &case"), this);
    FindNextBtn = new QPushButton(QStringLiteral("&Find Next"), this);
    FindNextBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);

    auto* fields = new QGridLayout;
    fields->addWidget(label, 0, 0);
    fields->addWidget(FindEdit, 0, 1);
    fields->addWidget(WholeWordCheck, 1, 0, 1, 2);
    fields->addWidget(MatchCaseCheck, 2, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(FindNextBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(FindNextBtn, &QPushButton::clicked, this, [this] { Find(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns at once because the dialog is modeless; a second call only raises and activates it
// again.
void TXFindDialog::Execute() {
    show();
    raise();
    activateWindow();
}

QString TXFindDialog::GetDialogTitle() const { return windowTitle().left(kMaxTitle); }

std::string TXFindDialog::FindText() const { return toCp1252(FindEdit->text()); }
void TXFindDialog::SetFindText(const QString& text) { FindEdit->setText(text); }
bool TXFindDialog::MatchCase() const { return MatchCaseCheck->isChecked(); }
bool TXFindDialog::WholeWord() const { return WholeWordCheck->isChecked(); }

unsigned TXFindDialog::Options() const {
    // FindDown is always set, so there is no upward search.
    return FindDown | (MatchCase() ? FindMatchCase : 0u) | (WholeWord() ? FindWholeWord : 0u);
}

bool TXFindDialog::FindInEdit(QPlainTextEdit* edit, std::string_view text) const {
    return FindTextInEdit(edit, text, Options());
}

std::optional<size_t> TXFindDialog::SearchBuffer(std::string_view buffer, unsigned options, std::string_view text,
                                                 size_t selectionStart, size_t selectionLength) {
    // Static and independent of the check boxes: it forwards to FindTextInBuffer with the
    // arguments reordered, the selection before the text and the options last.
    return FindTextInBuffer(buffer, selectionStart, selectionLength, text, options);
}

void TXFindDialog::Find() {
    // OnFind fires before any check, even when there is no edit to search.
    if (OnFind) OnFind();
    // MemoControl is a QPointer, so an edit that has been destroyed also reads as null here.
    if (!MemoControl) {
        message(objectName() + QStringLiteral(": MemoControl property has no value"), mtError);
        return;
    }
    const std::string text = FindText();
    if (FindInEdit(MemoControl, text)) {
        if (OnWordFound) OnWordFound();
        return;
    }
    if (OnWordNotFound) OnWordNotFound();
    // The cp1252 text is converted back for display and takes the place of the %s in NotFoundMsg.
    if (!NotFoundMsg.isEmpty()) message(FormatText(NotFoundMsg, {fromCp1252(text)}), mtInformation);
}

void TXFindDialog::message(const QString& text, TMsgDlgType icon) {
    DialogRequest request;
    request.text = text;
    request.caption = GetDialogTitle();
    request.msgType = icon;
    request.owner = this;
    CurrentDialogPresenter().present(request);
}

} // namespace tv
