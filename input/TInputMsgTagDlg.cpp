/*
 * Builds the @INPUTMSG tag dialog: a fixed 320 by 140 memo under its label, beside the frame's
 * button column, with the focus in the memo at start. MessageText converts the memo's content
 * through MemoText.
 */
#include "input/TInputMsgTagDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "store/ui/MemoText.h"

namespace tv {

// The caption is the form's own name, as it always was.
TInputMsgTagDlg::TInputMsgTagDlg(QWidget* owner, const TagDialogContext& context)
    : TagDialogFrame(owner, context, QStringLiteral("InputMsgTagDlg"), 87, "InputMsgTagDlg") {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* label = new QLabel(QStringLiteral("Enter the Message to display:"), this);
    Memo1 = new QPlainTextEdit(this);
    // The vertical scroll bar stays visible even when the message fits, so the memo keeps the same
    // look and text width.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFixedSize(320, 140);
    label->setBuddy(Memo1);
    left->addWidget(label);
    left->addWidget(Memo1);
    layout->addLayout(left, 1);
    layout->addLayout(buttonColumn());
    placeAtStart(true);
    Memo1->setFocus();
}

std::string TInputMsgTagDlg::MessageText() const { return MemoText(Memo1).text(); }

} // namespace tv
