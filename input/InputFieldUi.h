#pragma once
// The field askers of a session's windows over the one input box of a walk: each sets the box up
// for its field, shows it, runs the field's @ONSHOW script, waits for the user's command and
// reads the answer. The rest of what a session asks of its windows belongs to the review window,
// whose SessionUi hands these calls on.
#include <QPointer>
#include <string>

#include "input/SessionUi.h"

namespace tv {

class DateFormats;
class PlaceholderKeeper;
class SessionHost;
class TclEvaluator;
class TInputFieldForm;

class InputFieldUi {
public:
    InputFieldUi(SessionHost& host, TclEvaluator& tcl, const DateFormats& dates);
    ~InputFieldUi();
    InputFieldUi(const InputFieldUi&) = delete;
    InputFieldUi& operator=(const InputFieldUi&) = delete;

    // The review window's placeholder table; null while no review window exists.
    void setPlaceholderKeeper(PlaceholderKeeper* keeper) { keeper_ = keeper; }

    FreeFormReply askFreeForm(const FreeFormRequest& request);
    PickListReply askPickList(const PickListRequest& request);
    DateReply askDate(const DateRequest& request);
    TInputSessionCommand showMessage(const std::string& caption, const std::string& title, int fieldNo,
                                     const std::string& text);
    // The box's abort question; true for Yes.
    bool confirmAbort();
    // The box's Tcl error message.
    void showTclError(const std::string& text);

    // The box of the walk; null before the first field and after FreeInputFieldForm.
    TInputFieldForm* form() const { return form_.data(); }
    void FreeInputFieldForm();

private:
    TInputFieldForm& PrepareInputFieldForm(const FieldRequest& request);
    TInputFieldForm& ensureForm();
    void runOnShow(const std::string& script);
    // The user's command, or icNone when the box went or the program is closing meanwhile.
    TInputSessionCommand wait(bool blockTypeIt);

    SessionHost& host_;
    TclEvaluator& tcl_;
    const DateFormats& dates_;
    PlaceholderKeeper* keeper_ = nullptr;
    QPointer<TInputFieldForm> form_;
};

} // namespace tv
