/*
 * Builds the source-type dialog: nine radio buttons in a button group whose ids are the type
 * numbers 1 to 9, plus OK, Cancel and Help. The named members alias the same buttons kept in
 * buttons_. SelectedType and SetSelectedType work through the group's ids. OK stays disabled until
 * OptClick runs on a button click.
 */
#include "converter/TFileTypeDlg.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "converter/ConverterHelp.h"
#include "converter/FileTypeNames.h"

namespace tv {

TFileTypeDlg::TFileTypeDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Source File Type"));
    auto* layout = new QVBoxLayout(this);
    // A fixed size constraint lets the dialog resize to fit whatever file name is put into
    // FileLbl.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Label1 = new QLabel(QStringLiteral("Please indicate below what kind of data is stored in file"), this);
    FileLbl = new QLabel(this);
    FileLbl->setTextFormat(Qt::PlainText);
    layout->addWidget(Label1);
    layout->addWidget(FileLbl);

    group_ = new QButtonGroup(this);
    for (int i = 0; i < 9; ++i) {
        const QString name = QString::fromUtf8(kFileTypeNames[static_cast<size_t>(i)]);
        // The caption puts & before the number, so e.g. the third button reads "3.  " plus its
        // name, with 3 as its keyboard accelerator.
        auto* button = new QRadioButton(QStringLiteral("&%1.  %2").arg(i + 1).arg(name), this);
        group_->addButton(button, i + 1);
        layout->addWidget(button);
        buttons_[static_cast<size_t>(i)] = button;
        connect(button, &QRadioButton::clicked, this, &TFileTypeDlg::OptClick);
    }
    TV3Opt = buttons_[0];
    Tv5Opt = buttons_[1];
    TabTextOpt = buttons_[2];
    IniOpt = buttons_[3];
    AbbreviateOpt = buttons_[4];
    PrdOpt = buttons_[5];
    SmartypeOpt = buttons_[6];
    ShortKeysOpt = buttons_[7];
    WinFlashOpt = buttons_[8];

    auto* row = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    OKBtn->setEnabled(false);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    row->addStretch();
    row->addWidget(OKBtn);
    row->addWidget(CancelBtn);
    row->addWidget(HelpBtn);
    layout->addLayout(row);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] { ShowConverterHelp(); });
    InstallHelpKey(this);
}

// checkedId gives -1 when nothing is checked, which becomes 0 here.
int TFileTypeDlg::SelectedType() const { return group_->checkedId() > 0 ? group_->checkedId() : 0; }

void TFileTypeDlg::SetSelectedType(int type) {
    if (QAbstractButton* button = group_->button(type)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last button by itself.
    group_->setExclusive(false);
    // Only with exclusivity off can every button be unchecked; turning it back on leaves none
    // checked.
    for (QRadioButton* button : buttons_) button->setChecked(false);
    group_->setExclusive(true);
}

void TFileTypeDlg::OptClick() { OKBtn->setEnabled(true); }

} // namespace tv
