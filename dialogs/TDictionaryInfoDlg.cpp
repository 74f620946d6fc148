/*
 * Builds a fixed-size info box that shows a dictionary's path, its entry count and three header
 * lines, each in a centred plain-text label. The clipboard text is composed once in the
 * constructor from the same three arguments, so Copy always matches what the labels show.
 * ShowDictionaryInfo creates the dialog on the stack, centres it and runs it modally. Copy writes
 * the clipboard first and then shows a confirmation message.
 */
#include "dialogs/TDictionaryInfoDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/ReportTexts.h"
#include "store/ui/ClipboardText.h"
#include "store/ui/ModalRun.h"
#include "store/ui/TMessageDialog.h"
#include "store/ui/WindowPlacement.h"

namespace tv {
namespace {

// Plain-text format keeps a path or header line that happens to contain markup-like characters
// from being rendered as rich text.
QLabel* centredLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// With CustomizeWindowHint only the title bar is shown and there is no close box, so OK or Escape
// closes the dialog; the copy text is built before the body runs.
TDictionaryInfoDlg::TDictionaryInfoDlg(const QString& path, int count, const InfoLines& infoLines,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      copyText_(DictionaryInfoText(path, count, infoLines)) {
    setWindowTitle(QStringLiteral("Dictionary Info"));
    DictionaryLbl = centredLabel(path, this);
    DictionaryLbl->setWordWrap(true);
    // A long path wraps instead of widening the dialog, two line heights leave room for a wrapped
    // path, and the tooltip shows the path whole.
    DictionaryLbl->setMinimumHeight(2 * DictionaryLbl->fontMetrics().lineSpacing());
    DictionaryLbl->setToolTip(path);
    CustomEntriesLbl = centredLabel(EntriesLineText(count), this);
    // The pointer table lets one loop fill the three line labels in order, infoLines[0] into
    // Line1Lbl and so on, so infoLines must hold at least three entries.
    QLabel** lineLabels[] = {&Line1Lbl, &Line2Lbl, &Line3Lbl};
    for (size_t i = 0; i < 3; ++i) {
        *lineLabels[i] = centredLabel(InfoLineText(infoLines[i]), this);
    }
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CopyBtn = new QPushButton(QStringLiteral("Copy"), this);
    // Not auto-default, so Enter still triggers OK even while Copy has focus.
    CopyBtn->setAutoDefault(false);
    CopyBtn->setToolTip(QStringLiteral("Copies Dictionary Info to the Clipboard"));

    LicInfoMsg = new TMessageDialog(this);
    LicInfoMsg->Text = QStringLiteral(
        "The Dictionary Info has been copied to the clipboard.\\nYou can paste it to any window by pressing Shift+Ins.");
    LicInfoMsg->Caption = QStringLiteral("Dictionary Info");
    LicInfoMsg->MsgType = mtInformation;
    LicInfoMsg->MsgBeep = mbInformation;
    LicInfoMsg->Position = poScreenCenter;
    LicInfoMsg->StayOnTop = stAlways;

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CopyBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    auto* layout = new QVBoxLayout(this);
    for (QLabel* label : {DictionaryLbl, CustomEntriesLbl, Line1Lbl, Line2Lbl, Line3Lbl}) layout->addWidget(label);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to the layout's size hint and stops resizing; the 340-pixel
    // minimum on the path label sets its narrowest width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    DictionaryLbl->setMinimumWidth(340);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CopyBtn, &QPushButton::clicked, this, &TDictionaryInfoDlg::CopyBtnClick);
}

void TDictionaryInfoDlg::CopyBtnClick() {
    TextToClipboard(copyText_);
    LicInfoMsg->Execute();
}

void ShowDictionaryInfo(const QString& path, int count, const InfoLines& infoLines, QWidget* parent) {
    TDictionaryInfoDlg dialog(path, count, infoLines, parent);
    CenterForm(dialog);
    RunModal(dialog);
}

} // namespace tv
