/*
 * Edits which of Ctrl, Alt and Shift go with the F1 to F9 suggestion shortcuts. The dialog is
 * three check boxes in a group above the fixed OK, Cancel and Help foot.
 * EditSuggestionShortcutKeys loads the boxes from the bits, runs the dialog modally and writes the
 * bits back only on OK.
 */
#include "dialogs/TSuggestionOptionsDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/DialogParts.h"
#include "engine/KeyCharMap.h"
#include "store/ui/ModalRun.h"
#include "store/ui/WindowPlacement.h"

namespace tv {
namespace {

QCheckBox* modifierBox(const QString& name, const QString& caption, const QString& hint) {
    // Made without a parent; adding it to the group's layout gives it one.
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setToolTip(hint);
    return box;
}

} // namespace

TSuggestionOptionsDlg::TSuggestionOptionsDlg(HelpRequest help, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Suggestion Window Options"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Suggestion Shortcut"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(new QLabel(QStringLiteral("The Suggestion Selection Shortcuts are F1 to F9")));
    CtrlChk = modifierBox(QStringLiteral("CtrlChk"), QStringLiteral("&Ctrl"), QStringLiteral("Check this box to simulate the Ctrl key"));
    AltChk = modifierBox(QStringLiteral("AltChk"), QStringLiteral("&Alt"), QStringLiteral("Check this box to simulate the Alt key"));
    ShiftChk = modifierBox(QStringLiteral("ShiftChk"), QStringLiteral("&Shift"), QStringLiteral("Check this box to simulate the Shift key"));
    for (QCheckBox* box : {CtrlChk, AltChk, ShiftChk}) groupLayout->addWidget(box);
    layout->addWidget(group);
    const DialogButtonRow row = AddFixedDialogFoot(*this, *layout, kHelpContext, std::move(help));
    OKBtn = row.ok;
    CancelBtn = row.cancel;
    HelpBtn = row.help;
}

bool EditSuggestionShortcutKeys(uint8_t& shiftState, const HelpRequest& help) {
    TSuggestionOptionsDlg dialog(help);
    // Each mask is tested on its own, so other bits in shiftState do not affect the boxes.
    dialog.CtrlChk->setChecked(shiftState & kStateCtrl);
    dialog.AltChk->setChecked(shiftState & kStateAlt);
    dialog.ShiftChk->setChecked(shiftState & kStateShift);
    CenterForm(dialog);
    // Cancel or closing returns false before shiftState is touched.
    if (RunModal(dialog) != QDialog::Accepted) return false;
    // The arguments go Shift, Ctrl, Alt, not in the order of the boxes on screen.
    shiftState = MakeShiftState(dialog.ShiftChk->isChecked(), dialog.CtrlChk->isChecked(), dialog.AltChk->isChecked());
    return true;
}

} // namespace tv
