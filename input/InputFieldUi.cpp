/*
 * Drives the session's one input box through one field at a time. ensureForm creates the
 * TInputFieldForm on first use and keeps it in a QPointer, so a box destroyed elsewhere reads back
 * as null. Each ask method sets the form's caption, prompt and page, loads the previous answer or
 * selection, hands the form to the host and runs the field's @ONSHOW script. It then blocks in
 * wait until a command is chosen. After wait, each ask method checks form_ again: if the box went,
 * it replies with the request's own values instead of reading widgets.
 */
#include "input/InputFieldUi.h"

#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

#include "input/DateFormats.h"
#include "input/FieldAnswers.h"
#include "input/PlaceholderKeeper.h"
#include "input/SessionHost.h"
#include "input/TDateEdit.h"
#include "input/TInputFieldForm.h"
#include "input/TPickList.h"
#include "scripting/TclEvaluator.h"
#include "store/core/Cp1252Qt.h"
#include "store/core/TextUtils.h"
#include "store/ui/MemoText.h"
#include "store/ui/TMessageDialog.h"

namespace tv {
namespace {

// Passed to SessionHost::Beep when a message's title marks it as an error.
constexpr uint32_t kExclamationSound = 0x30;

} // namespace

InputFieldUi::InputFieldUi(SessionHost& host, TclEvaluator& tcl, const DateFormats& dates)
    : host_(host), tcl_(tcl), dates_(dates) {}

InputFieldUi::~InputFieldUi() {
    // Frees the box here, so it never outlives the DateFormats that its date editor's today lambda
    // holds by reference.
    FreeInputFieldForm();
}

void InputFieldUi::FreeInputFieldForm() {
    // Deleting null does nothing, so calling this before the first field or twice in a row is
    // allowed.
    delete form_.data();
    form_ = nullptr;
}

// Creates the form once and reuses it for every later field until FreeInputFieldForm. The today
// source captures dates_ by reference and reads it at each call.
TInputFieldForm& InputFieldUi::ensureForm() {
    if (!form_) {
        form_ = new TInputFieldForm(host_);
        form_->DateEdit->setToday([&dates = dates_] { return dates.today(); });
    }
    return *form_;
}

TInputFieldForm& InputFieldUi::PrepareInputFieldForm(const FieldRequest& request) {
    TInputFieldForm& form = ensureForm();
    // Caption and prompt arrive as CP1252 bytes and are converted to QString here.
    form.Prepare(request.fieldNo, fromCp1252(request.caption), fromCp1252(request.prompt));
    return form;
}

void InputFieldUi::runOnShow(const std::string& script) {
    // Blank or whitespace-only scripts skip Tcl entirely. A failing script only shows the error;
    // the field is still shown and waited on.
    const std::string trimmed(TrimText(script));
    if (trimmed.empty()) return;
    if (!tcl_.Eval(trimmed)) showTclError(TclFailureText(tcl_));
}

void InputFieldUi::showTclError(const std::string& text) {
    ensureForm().TclErrorMsg->ExecuteFmt({FmtValue(fromCp1252(text))});
}

bool InputFieldUi::confirmAbort() {
    // Only an explicit Yes counts. Any other result, such as closing the dialog, means the session
    // goes on.
    return ensureForm().AbortMsg->Execute() == mrYes;
}

TInputSessionCommand InputFieldUi::wait(bool blockTypeIt) {
    // Undoes the type-it block on every way out, including the early icNone return, but only when
    // this call set it.
    struct TypeItBlock {
        SessionHost& host;
        bool on;
        ~TypeItBlock() {
            if (on) host.BlockTypeIt(false);
        }
    } block{host_, blockTypeIt};
    if (blockTypeIt) host_.BlockTypeIt(true);
    // Without a form there is nothing to wait on, and no command can come.
    if (!form_) return icNone;
    QEventLoop loop;
    // The loop quits when a command is chosen or the form is destroyed. The timer polls
    // Terminating every 50 ms, so a closing program also ends the wait.
    QObject::connect(form_.data(), &TInputFieldForm::commandChosen, &loop, &QEventLoop::quit);
    QObject::connect(form_.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer closing;
    QObject::connect(&closing, &QTimer::timeout, &loop, [this, &loop] {
        if (host_.Terminating()) loop.quit();
    });
    closing.start(50);
    while (form_ && form_->Command() == icNone && !host_.Terminating()) loop.exec();
    // Termination wins over a command chosen in the same pass, and a vanished box gives icNone.
    if (!form_ || host_.Terminating()) return icNone;
    return form_->Command();
}

FreeFormReply InputFieldUi::askFreeForm(const FreeFormRequest& request) {
    host_.ActivateMainWindow();
    TInputFieldForm& form = PrepareInputFieldForm(request);
    host_.SetInputFieldMode(true);
    // The memo takes Enter only for @WANTRETURNS fields. Tab never goes into the memo.
    form.SetMemoTakesEnter(request.options.wantReturns);
    form.SetMemoTakesTab(false);
    form.SetPage(TInputFieldForm::pgFreeForm, TInputFieldForm::kFreeFormHelp);
    if (request.previous) {
        MemoText(form.Memo1).setText(*request.previous);
        // Hide runs only while a review window has set a keeper. Restore before the read and Clear
        // after it come in that order, so the reply is the memo text as Restore leaves it.
        if (keeper_) keeper_->Hide(*form.Memo1, request.fieldNo + 1);
    } else {
        form.Memo1->clear();
    }
    form.UpdateMemoButtons();
    host_.ActivateInputForm(&form);
    form.Memo1->setFocus();
    runOnShow(request.onShow);
    FreeFormReply reply;
    reply.command = wait(false);
    // The box went during the wait, so wait gave icNone. The previous answer, or empty text, is
    // returned unchanged.
    if (!form_) {
        reply.text = request.previous.value_or(std::string());
        return reply;
    }
    if (keeper_) keeper_->Restore(*form_->Memo1);
    reply.text = MemoText(form_->Memo1).text();
    if (keeper_) keeper_->Clear();
    return reply;
}

PickListReply InputFieldUi::askPickList(const PickListRequest& request) {
    host_.ActivateMainWindow();
    TInputFieldForm& form = PrepareInputFieldForm(request);
    host_.SetInputFieldMode(true);
    form.SetPage(TInputFieldForm::pgPickList, TInputFieldForm::kPickListHelp);
    TPickList& list = *form.PickList1;
    // Single mode uses one current row, and the Select All and Clear buttons are off.
    const bool single = request.options.single;
    list.setToolTip(QString());
    list.SetMultiSelect(!single);
    list.SetUseItemStyles(request.options.groupsOn());
    list.SetHeaderBold(request.options.groupBold);
    form.PickListSelectAllBtn->setEnabled(!single);
    form.PickListClearBtn->setEnabled(!single);
    std::vector<QString> shown;
    std::vector<bool> headers;
    // The shown texts and header flags keep request.items' order, so row indices in the reply
    // index request.items.
    for (const PickItem& item : request.items) {
        shown.push_back(fromCp1252(item.shown));
        headers.push_back(item.header);
    }
    form.FillPickList(shown, headers);
    // Out-of-range indices are skipped. In single mode only the first valid index is used: with 5
    // rows, a selection of {7, 2} makes row 2 current.
    for (int index : request.selection) {
        if (index < 0 || index >= list.count()) continue;
        if (single) {
            list.setCurrentRow(index);
            break;
        }
        list.item(index)->setSelected(true);
    }
    form.PickListFirstClick();
    form.UpdatePickListStatus();
    form.SearchEdit->clear();
    host_.ActivateInputForm(&form);
    host_.SessionWindowActive();
    form.SearchEdit->setFocus();
    runOnShow(request.onShow);
    PickListReply reply;
    reply.command = wait(true);
    if (!form_) {
        // The box went, so the request's selection comes back as it was.
        reply.chosen = request.selection;
        return reply;
    }
    for (int i = 0; i < form_->PickList1->count(); ++i)
        if (form_->PickList1->item(i)->isSelected() && !form_->PickList1->IsHeader(i)) reply.chosen.push_back(i);
    return reply;
}

DateReply InputFieldUi::askDate(const DateRequest& request) {
    host_.ActivateMainWindow();
    TInputFieldForm& form = PrepareInputFieldForm(request);
    host_.SetInputFieldMode(true);
    form.SetPage(TInputFieldForm::pgDate, TInputFieldForm::kDateHelp);
    QDate date = DateOfDayNumber(request.day);
    // An invalid day number, or one outside the years 1 to 9999, falls back to today.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) date = dates_.today();
    (request.longStyle ? form.LongDateOpt : form.ShortDateOpt)->setChecked(true);
    form.DateEdit->SetDate(date);
    form.UpdateDateOptions(fromCp1252(dates_.longText(date)), fromCp1252(dates_.shortText(date)));
    form.NextBtn->setEnabled(true);
    host_.ActivateInputForm(&form);
    host_.SessionWindowActive();
    form.DateEdit->setFocus();
    runOnShow(request.onShow);
    // Pre-filled with the request's values, so a vanished box returns them unchanged.
    DateReply reply{icNone, request.day, request.longStyle};
    reply.command = wait(true);
    if (!form_) return reply;
    reply.day = DayNumberOf(form_->DateEdit->Date());
    reply.longStyle = form_->LongDateOpt->isChecked();
    return reply;
}

TInputSessionCommand InputFieldUi::showMessage(const std::string& caption, const std::string& title, int fieldNo,
                                               const std::string& text) {
    host_.ActivateMainWindow();
    FieldRequest request;
    request.caption = caption;
    request.prompt = title;
    request.fieldNo = fieldNo;
    TInputFieldForm& form = PrepareInputFieldForm(request);
    form.SetPage(TInputFieldForm::pgError, TInputFieldForm::kMessageHelp);
    MemoText(form.MsgMemo).setText(text);
    form.NextBtn->setEnabled(true);
    // Only a title exactly equal to "ERROR!" beeps and puts focus on Cancel; any other title
    // focuses Next.
    const bool error = title == "ERROR!";
    if (error) host_.Beep(kExclamationSound);
    host_.ActivateInputForm(&form);
    (error ? static_cast<QWidget*>(form.CancelBtn) : form.NextBtn)->setFocus();
    return wait(true);
}

} // namespace tv
