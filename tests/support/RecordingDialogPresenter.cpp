/*
 * Answers boxes from a deque of replies that present takes front first, recording every request.
 * The presenter is installed through installed_ for its lifetime, and on destruction it checks
 * that the script was used up.
 */
#include "tests/support/RecordingDialogPresenter.h"

#include <gtest/gtest.h>

namespace tv::test {
namespace {

QString describe(const DialogRequest& r) {
    const QString body = r.kind == DialogRequest::Kind::Input ? r.prompt : r.text;
    return QStringLiteral("[%1] %2").arg(r.caption, body);
}

} // namespace

// installed_ is the last member, so script_ and requests_ are already built when it takes *this.
RecordingDialogPresenter::RecordingDialogPresenter() : installed_(*this) {}

RecordingDialogPresenter::~RecordingDialogPresenter() {
    if (!script_.empty()) {
        ADD_FAILURE() << script_.size() << " scripted box answer(s) were never used";
    }
}

RecordingDialogPresenter& RecordingDialogPresenter::answer(TModalResult result) {
    // Passing r.text back leaves an input box's default text as the answer.
    return answerWith([result](const DialogRequest& r) { return DialogAnswer{result, r.text}; });
}

RecordingDialogPresenter& RecordingDialogPresenter::answer(TModalResult result, const QString& text) {
    return answerWith([result, text](const DialogRequest&) { return DialogAnswer{result, text}; });
}

RecordingDialogPresenter& RecordingDialogPresenter::answerWith(Reply reply) {
    script_.push_back(std::move(reply));
    return *this;
}

QStringList RecordingDialogPresenter::shownTexts() const {
    QStringList out;
    for (const DialogRequest& r : requests_) out << (r.kind == DialogRequest::Kind::Input ? r.prompt : r.text);
    return out;
}

DialogAnswer RecordingDialogPresenter::present(const DialogRequest& request) {
    requests_.push_back(request);
    if (script_.empty()) {
        ADD_FAILURE() << "a box came unscripted: " << describe(request).toStdString();
        return DialogAnswer{mrCancel, request.text};
    }
    // The reply is taken off the script before it runs, so a box that it opens itself gets the
    // next scripted answer.
    const Reply reply = std::move(script_.front());
    script_.pop_front();
    return reply(request);
}

} // namespace tv::test
