/*
 * Builds the @INPUTDATE dialog: prompt and variable rows from the frame, a Short/Long format group
 * (Short preset) and the frame's button column. OK stays disabled while the prompt is blank;
 * clicking it stores the answer and accepts.
 */
#include "input/TInputDateTagDlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "input/TagTexts.h"
#include "store/core/Cp1252.h"
#include "store/core/TextUtils.h"

namespace tv {

TInputDateTagDlg::TInputDateTagDlg(QWidget* owner, const TagDialogContext& context)
    : TagDialogFrame(owner, context, QStringLiteral("Define @INPUTDATE Tag"), 58, "InputDateTagDlg") {
    auto* layout = new QHBoxLayout(this);
    auto* fields = new QFormLayout;
    addPromptAndVariable(fields, CommentEdit, VarEdit);
    auto* format = new QGroupBox(QStringLiteral("Default Format:"), this);
    auto* formatRow = new QHBoxLayout(format);
    ShortOpt = new QRadioButton(QStringLiteral("&Short"), format);
    LongOpt = new QRadioButton(QStringLiteral("&Long"), format);
    ShortOpt->setChecked(true);
    formatRow->addWidget(ShortOpt);
    formatRow->addWidget(LongOpt);
    fields->addRow(format);
    layout->addLayout(fields, 1);
    layout->addLayout(buttonColumn());
    // Drops every connection from OK to this dialog, so OKBtnClick is the only handler that runs.
    disconnect(OKBtn, nullptr, this, nullptr);
    connect(OKBtn, &QPushButton::clicked, this, &TInputDateTagDlg::OKBtnClick);
    connect(CommentEdit, &QLineEdit::textChanged, this, &TInputDateTagDlg::UpdateOKBtn);
    // Run once here so OK starts disabled for the empty prompt.
    UpdateOKBtn();
    placeAtStart(true);
    CommentEdit->setFocus();
}

void TInputDateTagDlg::UpdateOKBtn() { OKBtn->setEnabled(!CommentEdit->text().trimmed().isEmpty()); }

void TInputDateTagDlg::OKBtnClick() {
    // The variable is read from the shown text, mask blanks included, and both texts are turned
    // from Qt's UTF-8 into cp1252 before they are stored.
    answer_.varName = VarNameFromMaskText(cp1252::fromUtf8(VarEdit->displayText().toStdString()));
    answer_.prompt = std::string(TrimText(cp1252::fromUtf8(CommentEdit->text().toStdString())));
    answer_.longFormat = LongOpt->isChecked();
    accept();
}

} // namespace tv
