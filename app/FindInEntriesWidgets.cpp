/*
 * Carries the find-in-entries view calls onto the main window's widgets. Each widget is held by a
 * QPointer, so a widget already destroyed turns its call into nothing, or into an empty or false
 * result. The two commands and the closing of the dialog are queued on the owner through post, so
 * they run after the current handler has returned.
 */
#include "app/FindInEntriesWidgets.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs/TXFindDialog.h"
#include "store/core/Cp1252Qt.h"
#include "store/ui/EditSearch.h"
#include "store/ui/MemoText.h"

namespace tv {

FindInEntriesWidgets::FindInEntriesWidgets(const Controls& controls, std::function<void()> find,
                                           std::function<void()> searchAgain)
    : owner_(controls.owner), dialog_(controls.dialog), memo_(controls.memo), grid_(controls.grid),
      typeIt_(controls.typeIt), hide_(controls.hide), find_(std::move(find)), searchAgain_(std::move(searchAgain)) {}

// Without the dialog the find text is empty and the options are only the FindDown bit.
std::string FindInEntriesWidgets::FindText() const { return dialog_ ? dialog_->FindText() : std::string(); }
unsigned FindInEntriesWidgets::FindOptions() const { return dialog_ ? dialog_->Options() : FindDown; }

void FindInEntriesWidgets::ClearNotFoundMsg() {
    if (dialog_) dialog_->NotFoundMsg.clear();
}

void FindInEntriesWidgets::ExecuteFindDialog() {
    if (dialog_) dialog_->Execute();
}

// A queued connection runs the call later from the owner's event loop, never inside the caller.
// With the owner gone the call is dropped.
void FindInEntriesWidgets::post(const std::function<void()>& call) {
    if (owner_) QMetaObject::invokeMethod(owner_, call, Qt::QueuedConnection);
}

void FindInEntriesWidgets::PostCloseFindDialog() {
    // The lambda captures its own QPointer to the dialog, so a dialog destroyed before the queued
    // call runs is skipped rather than closed.
    QPointer<TXFindDialog> dialog = dialog_;
    post([dialog] {
        if (dialog) dialog->close();
    });
}

void FindInEntriesWidgets::PostFind() { post(find_); }
void FindInEntriesWidgets::PostSearchAgain() { post(searchAgain_); }

bool FindInEntriesWidgets::FindInMemo(const std::string& text, unsigned options) {
    return memo_ && FindTextInEdit(memo_.data(), text, options);
}

void FindInEntriesWidgets::SetMemoText(const std::string& text) {
    if (memo_) MemoText(memo_.data()).setText(text);
}

void FindInEntriesWidgets::SetMemoSelectionToStart() {
    if (memo_) MemoText(memo_.data()).setSelection(0, 0);
}

void FindInEntriesWidgets::FocusMemo() {
    // Focus goes to the box only while it is visible. A hidden Text to Type box is left as it is.
    if (memo_ && memo_->isVisible()) memo_->setFocus();
}

void FindInEntriesWidgets::FocusGrid() {
    if (grid_ && grid_->isVisible()) grid_->setFocus();
}

bool FindInEntriesWidgets::TypeItEnabled() const { return typeIt_ && typeIt_->isEnabled(); }

void FindInEntriesWidgets::SetTypeItEnabled(bool enabled) {
    if (typeIt_) typeIt_->setEnabled(enabled);
}

// The caption is handed over in cp1252, like the find text. It is empty when the button is gone.
std::string FindInEntriesWidgets::HideCaption() const { return hide_ ? toCp1252(hide_->text()) : std::string(); }

void FindInEntriesWidgets::SetHideCaption(const std::string& caption) {
    if (hide_) hide_->setText(fromCp1252(caption));
}

// Processes the pending events of the calling thread, among them the calls queued by post.
void FindInEntriesWidgets::ProcessEvents() { QCoreApplication::processEvents(); }

} // namespace tv
