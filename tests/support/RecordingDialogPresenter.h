#pragma once
// Answers the message and input boxes of a test from a script, without a window.
//
//   tv::test::RecordingDialogPresenter boxes;      // installed until the end of the scope
//   boxes.answer(tv::mrYes).answer(tv::mrOk, "typed text");
//   form.doSomething();
//   EXPECT_EQ(boxes.requests().at(0).text, "Save changes?");
//
// Every request is recorded. Boxes take the scripted answers in order; a box that comes when the
// script is used up fails the test and is answered mrCancel, so a test never blocks. Answers
// still unused when the presenter ends fail the test too (a box that was expected never came).
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "platform/DialogPresenter.h"
#include "platform/InstalledService.h"

namespace tv::test {

class RecordingDialogPresenter : public DialogPresenter {
public:
    using Reply = std::function<DialogAnswer(const DialogRequest&)>;

    RecordingDialogPresenter();
    ~RecordingDialogPresenter() override;

    // The next box closes with result; an input box keeps its default text.
    RecordingDialogPresenter& answer(TModalResult result);
    // The next box closes with result and, for an input box, text as the edit's text.
    RecordingDialogPresenter& answer(TModalResult result, const QString& text);
    // The next box is answered by reply, which may also look around while the box "is open".
    RecordingDialogPresenter& answerWith(Reply reply);

    const std::vector<DialogRequest>& requests() const { return requests_; }
    // The text of each message box and the prompt of each input box, in order.
    QStringList shownTexts() const;
    int unusedAnswers() const { return static_cast<int>(script_.size()); }

    DialogAnswer present(const DialogRequest& request) override;

private:
    std::deque<Reply> script_;
    std::vector<DialogRequest> requests_;
    InstalledService<DialogPresenter> installed_;
};

} // namespace tv::test
