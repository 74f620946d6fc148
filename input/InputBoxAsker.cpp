/*
 * Gives the review window access to the input box held by InputFieldUi. The constructor hands the
 * placeholder keeper to the UI. The three view methods read whatever form the UI currently holds,
 * which may be none.
 */
#include "input/InputBoxAsker.h"

#include <QPlainTextEdit>
#include <QStackedWidget>

#include "input/SessionHost.h"
#include "input/TInputFieldForm.h"

namespace tv {

InputBoxAsker::InputBoxAsker(SessionHost& host, TclEvaluator& tcl, const DateFormats& dates, PlaceholderKeeper& keeper)
    : host_(host), ui_(host, tcl, dates) {
    ui_.setPlaceholderKeeper(&keeper);
}

QWidget* InputBoxAsker::BoxWindow() const { return ui_.form(); }

QPlainTextEdit* InputBoxAsker::FreeFormMemo() const {
    TInputFieldForm* form = ui_.form();
    // The memo is offered only while the form exists, is shown and its notebook is on the
    // free-form page; otherwise the result is null.
    if (!form || !form->isVisible() || form->Notebook1->currentIndex() != TInputFieldForm::pgFreeForm) return nullptr;
    return form->Memo1;
}

int InputBoxAsker::FieldNumber() const {
    TInputFieldForm* form = ui_.form();
    // Returns 0 when no form is open.
    return form ? form->FieldNumber() : 0;
}

} // namespace tv
