/*
 * Tests the scripted presenter used in place of real dialogs. Constructing a
 * RecordingDialogPresenter installs it as the DialogPresenter service, and destroying it
 * uninstalls it. Answers are queued with answer or answerWith, each present call takes the next
 * one in order, and every request is recorded. An unscripted present reports a non-fatal test
 * failure and returns mrCancel. Answers still unused when the presenter is destroyed also report a
 * failure.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/support/RecordingDialogPresenter.h"

using namespace tv;
using tv::test::RecordingDialogPresenter;

namespace {

DialogRequest message(const QString& text) {
    DialogRequest r;
    r.text = text;
    return r;
}

DialogRequest input(const QString& prompt, const QString& text) {
    DialogRequest r;
    r.kind = DialogRequest::Kind::Input;
    r.prompt = prompt;
    r.text = text;
    return r;
}

} // namespace

TEST(RecordingDialogPresenter, AnswersInOrderAndRecordsEveryBox) {
    RecordingDialogPresenter boxes;
    ASSERT_EQ(InstalledService<DialogPresenter>::get(), &boxes);
    // Four answers for four present calls, so unusedAnswers ends at 0. The answerWith callback
    // builds its answer from the request itself, here by upper-casing the request's text.
    boxes.answer(mrYes).answer(mrOk).answer(mrOk, "typed").answerWith([](const DialogRequest& r) {
        return DialogAnswer{mrOk, r.text.toUpper()};
    });
    EXPECT_EQ(boxes.present(message("first")).result, mrYes);
    // An mrOk answer with no text returns the request's default text unchanged. The next answer
    // supplies its own text instead.
    EXPECT_EQ(boxes.present(input("Name?", "old")).text, "old");   // OK keeps the default text
    EXPECT_EQ(boxes.present(input("Name?", "old")).text, "typed");
    EXPECT_EQ(boxes.present(input("Again?", "abc")).text, "ABC");
    // For input requests the recorded entry is the prompt, and for message requests it is the
    // text.
    EXPECT_EQ(boxes.shownTexts(), QStringList({"first", "Name?", "Name?", "Again?"}));
    EXPECT_EQ(boxes.unusedAnswers(), 0);
}

TEST(RecordingDialogPresenter, FailsTheTestInsteadOfBlocking) {
    {
        RecordingDialogPresenter boxes;
        DialogAnswer answer;
        EXPECT_NONFATAL_FAILURE(answer = boxes.present(message("Unexpected")), "a box came unscripted: [] Unexpected");
        EXPECT_EQ(answer.result, mrCancel);
        EXPECT_EQ(boxes.requests().size(), 1u);
    }
    // The failure is reported when the presenter is destroyed, so the whole scope has to run
    // inside the failure check.
    EXPECT_NONFATAL_FAILURE(
        {
            RecordingDialogPresenter boxes;
            boxes.answer(mrOk);
        },
        "never used");
    EXPECT_EQ(InstalledService<DialogPresenter>::get(), nullptr);   // uninstalled at the end
}
