/*
 * Runs each tag dialog modally on the stack, built with the context the stored callback returns at
 * that moment. The dialog's answer comes back only when it was accepted; any other result gives an
 * empty optional.
 */
#include "input/InputTagDialogs.h"

#include "input/TInputDateTagDlg.h"
#include "input/TInputFileTagDlg.h"
#include "input/TInputMsgTagDlg.h"
#include "input/TInputTagDlg.h"
#include "input/TInputTclTagDlg.h"
#include "store/ui/ModalRun.h"

namespace tv {

std::optional<InputTagAnswer> InputTagDialogs::AskInputTag(QWidget* owner) {
    TInputTagDlg dialog(owner, context_());
    // The answer is read after RunModal returns but before the dialog leaves scope.
    if (RunModal(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.Answer();
}

std::optional<InputDateTagAnswer> InputTagDialogs::AskInputDateTag(QWidget* owner) {
    TInputDateTagDlg dialog(owner, context_());
    if (RunModal(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.Answer();
}

std::optional<InputFileTagAnswer> InputTagDialogs::AskInputFileTag(QWidget* owner) {
    // Browse hides the dialog while the file dialog is up.
    TInputFileTagDlg dialog(owner, context_());
    if (RunModal(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.Answer();
}

std::optional<std::string> InputTagDialogs::AskInputMsgTag(QWidget* owner) {
    TInputMsgTagDlg dialog(owner, context_());
    if (RunModal(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.MessageText();
}

std::optional<std::string> InputTagDialogs::AskInputTclTag(QWidget* owner) {
    TInputTclTagDlg dialog(owner, context_());
    if (RunModal(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.ScriptText();
}

} // namespace tv
