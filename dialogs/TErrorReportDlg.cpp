/*
 * Shows a read-only, unwrapped report whose caption, prompt and text ShowReportWindow can replace.
 * Copy puts the whole text on the clipboard and then confirms with an information message. The
 * Help button is created with its context but kept hidden, and clicking it only emits
 * HelpRequested. ShowConfiguration joins the configuration report's lines with LF and passes them
 * on with the default prompt.
 */
#include "dialogs/TErrorReportDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/ReportTexts.h"
#include "store/ui/ClipboardText.h"
#include "store/ui/ModalRun.h"
#include "store/ui/TMessageDialog.h"
#include "store/ui/WindowPlacement.h"

namespace tv {

TErrorReportDlg::TErrorReportDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Critical Error"));
    promptLbl = new QLabel(
        QStringLiteral("Copy the message below and email to tech support along with your NAME and ADDRESS."), this);
    promptLbl->setWordWrap(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without wrapping, each report line stays on one row and long lines scroll sideways.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Button1 = new QPushButton(QStringLiteral("&Copy to Clipboard"), this);
    Button1->setDefault(true);
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    HelpBtn->setProperty("helpContext", kHelpContext);
    HelpBtn->setAutoDefault(false);
    HelpBtn->hide();
    CloseBtn = new QPushButton(QStringLiteral("Clos&e"), this);
    CloseBtn->setAutoDefault(false);

    InfoMsg = new TMessageDialog(this);
    InfoMsg->Caption = QStringLiteral("Tavelkorn");
    InfoMsg->MsgType = mtInformation;
    InfoMsg->MsgBeep = mbInformation;

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(HelpBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLbl);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(520, 380);

    connect(Button1, &QPushButton::clicked, this, &TErrorReportDlg::Button1Click);
    connect(HelpBtn, &QPushButton::clicked, this, &TErrorReportDlg::HelpBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TErrorReportDlg::CloseBtnClick);
}

void TErrorReportDlg::SetReportText(const QString& text) {
    QString lines = text;
    // CR LF must be replaced before a lone CR, otherwise "a\r\nb" would become "a\n\nb" with an
    // extra empty line.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Memo1->setPlainText(lines);
}

void TErrorReportDlg::Button1Click() {
    // Selecting all shows the user what was copied; the clipboard gets the full toPlainText
    // whatever the selection.
    Memo1->selectAll();
    TextToClipboard(Memo1->toPlainText());
    InfoMsg->Text = QStringLiteral(
        "The contents of this window has been copied to clipboard\\nYou may now switch to your email program and "
        "press\\nShift+Ins to paste it there.");
    InfoMsg->Execute();
}

void TErrorReportDlg::HelpBtnClick() { emit HelpRequested(kHelpContext); }

void TErrorReportDlg::CloseBtnClick() { reject(); }

void ShowReportWindow(const QString& caption, const QString& text, const QString& prompt, QWidget* parent) {
    TErrorReportDlg dialog(parent);
    // With an empty prompt the constructor's default instructions stay in place.
    if (!prompt.isEmpty()) dialog.promptLbl->setText(prompt);
    dialog.setWindowTitle(caption);
    dialog.SetReportText(text);
    CenterForm(dialog);
    RunModal(dialog);
}

void ShowConfiguration(const std::string& p1, const std::string& p2, const std::string& p3, QWidget* parent) {
    const QStringList lines = ConfigurationReport(p1, p2, p3);
    ShowReportWindow(QStringLiteral("System Configuration"), lines.join(QLatin1Char('\n')), QString(), parent);
}

} // namespace tv
