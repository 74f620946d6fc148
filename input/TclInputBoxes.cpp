/*
 * Provides the modal boxes that a Tcl script can open: a string, a memo, a message, a date and a
 * pick list. Each Tcl* function hands runInputBox a fill step that sets up one page of a
 * TInputFieldForm and a read step that runs only after OK; the value passed in seeds the box and
 * is overwritten only on OK. TclScriptInputBoxes adapts these functions to optional results, empty
 * on cancel or refusal, and converts list selections between ints and decimal strings. It also
 * reports on and toggles the session box that its callback returns.
 */
#include "input/TclInputBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <charconv>

#include "input/SessionHost.h"
#include "input/TDateEdit.h"
#include "input/TInputFieldForm.h"
#include "input/TPickList.h"
#include "scripting/ActiveInputBox.h"
#include "store/core/Cp1252Qt.h"
#include "store/core/DateTime.h"
#include "store/ui/MemoText.h"
#include "store/ui/PostClick.h"

namespace tv {
namespace {

// The common frame: refused while another box is open; the box made, filled, shown modally and
// freed; read only after OK.
bool runInputBox(SessionHost& host, const std::string& prompt, const std::function<void(TInputFieldForm&)>& fill,
                 const std::function<void(TInputFieldForm&)>& read) {
    ActiveInputBoxScope scope;
    // While another box holds the scope, the request fails in the same way a cancel does.
    if (!scope.held()) return false;
    // A QPointer is used because the box can be destroyed while exec runs. In that case nothing is
    // read or deleted and the call returns false.
    QPointer<TInputFieldForm> box = new TInputFieldForm(host);
    scope.setBox(box.data());
    box->MakeInputBox();
    box->TitleLbl->setText(fromCp1252(prompt));
    fill(*box);
    host.SessionWindowActive();
    host.FocusWhenShown(box.data());
    const bool ok = box->exec() == QDialog::Accepted && box;
    if (!box) return false;
    box->SpellCheckBtn->setEnabled(false);
    box->SpellCheckBtn->hide();
    if (ok) read(*box);
    // exec does not free the box, so it is deleted here, after the read step has copied its
    // contents.
    delete box.data();
    return ok;
}

// Only a whole decimal number is taken, with an optional leading '+'. "+3" gives 3 and "-1" gives
// -1, which is later out of range. " 3", "3x", "+" and a number too large for int give nothing.
std::optional<int> itemNumber(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

} // namespace

bool TclInputString(SessionHost& host, std::string& value, const std::string& prompt) {
    return runInputBox(
        host, prompt,
        [&](TInputFieldForm& box) {
            box.SetPage(TInputFieldForm::pgOneLine, 0);
            box.FitToPage();
            MemoText(box.OneLineEdit).setText(value);
            box.OneLineEdit->setFocus();
        },
        [&](TInputFieldForm& box) { value = MemoText(box.OneLineEdit).text(); });
}

bool TclInputMemo(SessionHost& host, std::string& value, const std::string& prompt, bool spellCheck) {
    return runInputBox(
        host, prompt,
        [&](TInputFieldForm& box) {
            box.SpellCheckBtn->setEnabled(true);
            box.SpellCheckBtn->show();
            box.SetPage(TInputFieldForm::pgFreeForm, TInputFieldForm::kFreeFormHelp);
            MemoText(box.Memo1).setText(value);
            box.Memo1->setFocus();
            box.SetMemoTakesEnter(true);
            box.SetMemoTakesTab(true);
            box.Label2->hide();
            // With spellCheck set, the spell check starts through a posted click on SpellCheckBtn,
            // which was enabled and shown above.
            if (spellCheck) PostClick(box.SpellCheckBtn);
        },
        [&](TInputFieldForm& box) { value = MemoText(box.Memo1).text(); });
}

bool TclInputMsg(SessionHost& host, std::string& message, const std::string& prompt) {
    return runInputBox(
        host, prompt,
        [&](TInputFieldForm& box) {
            box.SetPage(TInputFieldForm::pgError, TInputFieldForm::kMessageHelp);
            box.NextBtn->setFocus();
            MemoText(box.MsgMemo).setText(message);
            host.MinimizeMainWindow();
        },
        [&](TInputFieldForm&) { message.clear(); });
}

bool TclInputDate(SessionHost& host, std::string& value, const std::string& prompt, QDate today) {
    return runInputBox(
        host, prompt,
        [&](TInputFieldForm& box) {
            box.SetPage(TInputFieldForm::pgDate, TInputFieldForm::kDateHelp);
            box.DateEdit->setToday([today] { return today; });
            box.DateEdit->setFocus();
            box.Label1->hide();
            box.LongDateOpt->hide();
            box.ShortDateOpt->hide();
            const CalendarDate base{today.year(), today.month(), today.day()};
            // The incoming value is parsed as mm/dd/yyyy with today as the base; text that does
            // not parse starts the box on today. The read step always writes two-digit month and
            // day and a four-digit year.
            const auto read = StrToDateFmt(value, "mm/dd/yyyy", '/', base);
            box.DateEdit->SetDate(read ? QDate(read->year, read->month, read->day) : today);
        },
        [&](TInputFieldForm& box) { value = box.DateEdit->Date().toString(QStringLiteral("MM/dd/yyyy")).toStdString(); });
}

bool TclInputList(SessionHost& host, std::vector<std::string>& selections, const std::vector<std::string>& items,
                  const std::string& prompt, bool multiple) {
    return runInputBox(
        host, prompt,
        [&](TInputFieldForm& box) {
            box.SetPage(TInputFieldForm::pgPickList, TInputFieldForm::kPickListHelp);
            box.SearchEdit->setFocus();
            TPickList& list = *box.PickList1;
            list.SetMultiSelect(multiple);
            box.PickListSelectAllBtn->setEnabled(multiple);
            box.PickListClearBtn->setEnabled(multiple);
            std::vector<QString> shown;
            for (const std::string& item : items) shown.push_back(fromCp1252(item));
            box.FillPickList(shown);
            // Selections are row numbers written as text; text that is no number is skipped and
            // rows out of range are ignored. In single mode the first numeric entry decides: with
            // five items, {"x","7","2"} skips "x", ignores 7 and stops, so "2" is never reached.
            for (const std::string& selection : selections) {
                const auto number = itemNumber(selection);
                if (!number) continue;
                const bool named = *number >= 0 && *number < list.count();
                if (!multiple) {
                    if (named) list.setCurrentRow(*number);
                    break;
                }
                if (named) list.item(*number)->setSelected(true);
            }
            box.PickListFirstClick();
            box.UpdatePickListStatus();
            box.SearchEdit->clear();
        },
        [&](TInputFieldForm& box) {
            // The result lists the selected rows in row order, whatever order the selections came
            // in, so {4,1} comes back as {1,4} when left unchanged.
            selections.clear();
            for (int i = 0; i < box.PickList1->count(); ++i)
                if (box.PickList1->item(i)->isSelected()) selections.push_back(std::to_string(i));
        });
}

TclScriptInputBoxes::TclScriptInputBoxes(SessionHost& host, std::function<QDate()> today,
                                         std::function<QWidget*()> sessionBox)
    : host_(host), today_(std::move(today)), sessionBox_(std::move(sessionBox)) {}

std::optional<std::string> TclScriptInputBoxes::askString(const std::string& prompt, const std::string& value) {
    std::string answer = value;
    if (!TclInputString(host_, answer, prompt)) return std::nullopt;
    return answer;
}

std::optional<std::string> TclScriptInputBoxes::askDate(const std::string& prompt, const std::string& value) {
    std::string answer = value;
    // Without a today callback, the system's current date is used.
    if (!TclInputDate(host_, answer, prompt, today_ ? today_() : QDate::currentDate())) return std::nullopt;
    return answer;
}

std::optional<std::string> TclScriptInputBoxes::askMemo(const std::string& prompt, const std::string& value,
                                                        bool spellCheck) {
    std::string answer = value;
    if (!TclInputMemo(host_, answer, prompt, spellCheck)) return std::nullopt;
    return answer;
}

bool TclScriptInputBoxes::showMessage(const std::string& prompt, const std::string& message) {
    std::string text = message;
    return TclInputMsg(host_, text, prompt);
}

std::optional<std::vector<int>> TclScriptInputBoxes::askList(const std::string& prompt,
                                                             const std::vector<std::string>& items,
                                                             const std::vector<int>& selected, bool multiple) {
    std::vector<std::string> selections;
    for (int index : selected) selections.push_back(std::to_string(index));
    if (!TclInputList(host_, selections, items, prompt, multiple)) return std::nullopt;
    std::vector<int> chosen;
    // Every string here was produced by the read step's std::to_string, so each converts back to
    // its row.
    for (const std::string& selection : selections) chosen.push_back(std::stoi(selection));
    return chosen;
}

bool TclScriptInputBoxes::sessionBoxExists() const {
    // The session box exists when a callback is set and returns a non-null widget.
    return sessionBox_ && sessionBox_();
}

bool TclScriptInputBoxes::sessionBoxVisible() const {
    QWidget* box = sessionBox_ ? sessionBox_() : nullptr;
    return box && box->isVisible();
}

void TclScriptInputBoxes::setSessionBoxVisible(bool visible) {
    // When there is no session box, the call does nothing.
    if (QWidget* box = sessionBox_ ? sessionBox_() : nullptr) box->setVisible(visible);
}

} // namespace tv
