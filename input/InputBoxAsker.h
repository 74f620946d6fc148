#pragma once
// The session's input box as the review window's field asker: the field askers and the box's own
// questions go to InputFieldUi, the box's window and memo are shown to the main window, and the
// box goes at the end of each walk.
#include "input/InputBoxView.h"
#include "input/InputFieldUi.h"
#include "input/SessionHost.h"
#include "input/TInputFieldForm.h"
#include "input/SessionUi.h"

namespace tv {

class InputBoxAsker : public SessionUi, public InputBoxView {
public:
    InputBoxAsker(SessionHost& host, TclEvaluator& tcl, const DateFormats& dates, PlaceholderKeeper& keeper);

    FreeFormReply askFreeForm(const FreeFormRequest& request) override { return ui_.askFreeForm(request); }
    PickListReply askPickList(const PickListRequest& request) override { return ui_.askPickList(request); }
    DateReply askDate(const DateRequest& request) override { return ui_.askDate(request); }
    TInputSessionCommand showMessage(const std::string& caption, const std::string& title, int fieldNo,
                                     const std::string& text) override {
        return ui_.showMessage(caption, title, fieldNo, text);
    }
    bool confirmAbort() override { return ui_.confirmAbort(); }
    void showTclError(const std::string& text) override { ui_.showTclError(text); }
    void walkEnded() override { ui_.FreeInputFieldForm(); }
    bool terminating() const override { return host_.Terminating(); }

    // The review window answers these itself.
    TInputSessionCommand showPreview(const PreviewRequest&, const PreviewActions&) override { return icPreview; }
    std::optional<QString> chooseSessionFile(const FileDialogRequest&) override { return std::nullopt; }
    void showInfo(const std::string&) override {}
    bool reviewWindowExists() const override { return true; }
    void setStartText(const std::string&) override {}
    std::optional<std::string> shownReviewText() const override { return std::nullopt; }

    // InputBoxView.
    QWidget* BoxWindow() const override;
    QPlainTextEdit* FreeFormMemo() const override;
    int FieldNumber() const override;

    InputFieldUi& Ui() { return ui_; }

private:
    SessionHost& host_;
    InputFieldUi ui_;
};

} // namespace tv
