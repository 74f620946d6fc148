/*
 * Builds an input request from the component's fields, shows it through present, and copies the
 * answer back into Text only on OK.
 */
#include "store/ui/TInputDialog.h"

#include "store/ui/LineSeparators.h"
#include "store/ui/TInputDialogBox.h"

namespace tv {

TInputDialog::TInputDialog(QObject* owner) : TDialogComponent(owner) {}

bool TInputDialog::Execute() { return ExecutePrompt(Prompt); }

bool TInputDialog::ExecutePrompt(const QString& prompt) {
    DialogRequest request = baseRequest();
    request.kind = DialogRequest::Kind::Input;
    request.prompt = ReplaceLineSeparators(prompt, LineSeparator);
    request.caption = Caption;
    request.text = Text;
    const DialogAnswer answer = present(request);
    // Any result other than mrOk, such as a cancel, leaves Text as it was.
    if (answer.result != mrOk) return false;
    Text = answer.text;
    return true;
}

std::unique_ptr<TInputDialogBox> TInputDialog::CreateBox(const QString& caption, const QString& prompt,
                                                         const QString& text) {
    // The box is returned unshown; the caller owns it and runs it.
    auto box = std::make_unique<TInputDialogBox>();
    box->setUp(caption, prompt, text);
    return box;
}

} // namespace tv
