#pragma once
// Runs a dialog application-modal in a loop of its own that ends only when the dialog finishes.
// QDialog::exec() ends as soon as the dialog is hidden, so a dialog that hides itself while a
// further window is up (a file dialog, the recorder) would return early; here hiding and
// showing again are safe. The result is the dialog's result code (QDialog::Accepted, Rejected
// or what done() was given).
class QDialog;

namespace tv {

int RunModal(QDialog& dialog);

} // namespace tv
