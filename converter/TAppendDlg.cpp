/*
 * Builds the merge-mode dialog: a radio button with a wrapped, indented explanation for each of
 * the three modes, plus OK and Cancel buttons that accept or reject it. Mode and SetMode map
 * between the checked button and TMergeMode; any mode other than update or overwrite selects
 * Append Only.
 */
#include "converter/TAppendDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tv {
namespace {

// Both widgets get the dialog as parent, so Qt deletes them with it; only the button is returned,
// and the label sits below it.
QRadioButton* addChoice(QWidget* form, QVBoxLayout* layout, const char* caption, const char* explanation) {
    auto* button = new QRadioButton(QString::fromUtf8(caption), form);
    auto* text = new QLabel(QString::fromUtf8(explanation), form);
    text->setWordWrap(true);
    text->setIndent(20);
    layout->addWidget(button);
    layout->addWidget(text);
    return button;
}

} // namespace

TAppendDlg::TAppendDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("The destination file already exists."), this));
    layout->addWidget(new QLabel(QStringLiteral("Please specify how you want to merge the files."), this));
    AppendOpt = addChoice(this, layout, "Append Only",
                          "Append non-matching keywords to the destination file.  Existing entries in the "
                          "destination file will not be modified nor updated.");
    UpdateOpt = addChoice(this, layout, "Append and Update",
                          "If a matching keyword exists in the destination file, update it.  Otherwise, "
                          "append the entry to the destination file.");
    OverwriteOpt = addChoice(this, layout, "Overwrite",
                             "The destination file will be deleted and replaced by the new entries.");
    // Append Only is preselected, so Mode gives AppendOpt unless the user picks another button.
    AppendOpt->setChecked(true);

    auto* row = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    row->addStretch();
    row->addWidget(OKBtn);
    row->addWidget(CancelBtn);
    layout->addLayout(row);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The fixed width keeps the wrapped explanations breaking at the same width.
    setFixedWidth(420);
}

// The buttons share their names with the modes: tv:: names the mode.
TMergeMode TAppendDlg::Mode() const {
    if (UpdateOpt->isChecked()) return tv::UpdateOpt;
    return OverwriteOpt->isChecked() ? tv::OverwriteOpt : tv::AppendOpt;
}

void TAppendDlg::SetMode(TMergeMode mode) {
    QRadioButton* button = mode == tv::UpdateOpt ? UpdateOpt : mode == tv::OverwriteOpt ? OverwriteOpt : AppendOpt;
    button->setChecked(true);
}

} // namespace tv
