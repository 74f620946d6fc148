/*
 * Builds the Alt+Ins Options dialog of two line edits with tooltips and the shared OK, Cancel and
 * Help foot. EditAltInsOptions runs it. The cp1252 strings are converted for display and capped at
 * kMaxLength characters through SetTypingLimitedText. Only an accepted dialog converts the edits
 * back to cp1252 and overwrites both strings.
 */
#include "dialogs/TAltInsOptionsDlg.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/DialogParts.h"
#include "store/core/Cp1252Qt.h"
#include "store/ui/ModalRun.h"
#include "store/ui/WindowPlacement.h"

namespace tv {
namespace {

QLineEdit* textEdit(const QString& name, const QString& hint) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setToolTip(hint);
    return edit;
}

} // namespace

TAltInsOptionsDlg::TAltInsOptionsDlg(HelpRequest help, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Alt+Ins Options"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    PrefixEdit = textEdit(QStringLiteral("PrefixEdit"), QStringLiteral("String you want added at the beginning of the keyword"));
    SuffixEdit = textEdit(QStringLiteral("SuffixEdit"), QStringLiteral("String you want added at the end of the keyword"));
    form->addRow(QStringLiteral("Keyword &Prefix"), PrefixEdit);
    form->addRow(QStringLiteral("Keyword &Suffix"), SuffixEdit);
    layout->addLayout(form);
    const DialogButtonRow row = AddFixedDialogFoot(*this, *layout, kHelpContext, std::move(help));
    OKBtn = row.ok;
    CancelBtn = row.cancel;
    HelpBtn = row.help;
    // Focus is requested before the dialog is shown, so the prefix box has it when the dialog
    // opens.
    PrefixEdit->setFocus();
}

bool EditAltInsOptions(std::string& prefix, std::string& suffix, const HelpRequest& help) {
    TAltInsOptionsDlg dialog(help);
    SetTypingLimitedText(*dialog.SuffixEdit, fromCp1252(suffix), TAltInsOptionsDlg::kMaxLength);
    SetTypingLimitedText(*dialog.PrefixEdit, fromCp1252(prefix), TAltInsOptionsDlg::kMaxLength);
    CenterForm(dialog);
    // Any result other than Accepted, such as Cancel or closing the window, returns before either
    // string is touched.
    if (RunModal(dialog) != QDialog::Accepted) return false;
    suffix = toCp1252(dialog.SuffixEdit->text());
    prefix = toCp1252(dialog.PrefixEdit->text());
    return true;
}

} // namespace tv
