/*
 * Shows a message box by filling a message request from the component's fields and returning the
 * presenter's result.
 */
#include "store/ui/TMessageDialog.h"

#include "store/ui/LineSeparators.h"

namespace tv {

TMessageDialog::TMessageDialog(QObject* owner) : TDialogComponent(owner) {}

TModalResult TMessageDialog::Execute() { return ExecuteText(Text); }

TModalResult TMessageDialog::ExecuteFmt(const std::vector<FmtValue>& values) {
    // Separators in Text are replaced before FormatText puts in the values, so the values
    // themselves are not searched for separators.
    return show(FormatText(ReplaceLineSeparators(Text, LineSeparator), values));
}

TModalResult TMessageDialog::ExecuteText(const QString& text) {
    return show(ReplaceLineSeparators(text, LineSeparator));
}

TModalResult TMessageDialog::show(const QString& finalText) {
    DialogRequest request = baseRequest();
    request.kind = DialogRequest::Kind::Message;
    request.text = finalText;
    request.caption = Caption;
    request.msgType = MsgType;
    request.buttons = Buttons;
    request.defaultButton = DefaultButton;
    return present(request).result;
}

} // namespace tv
