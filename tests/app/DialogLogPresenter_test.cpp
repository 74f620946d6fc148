/*
 * Tests DialogLogPresenter without a user. DefaultAnswer picks the result a box gets when nobody
 * clicks, and present appends the request as one JSON line to a log file and returns that same
 * default answer. The message helper builds requests that set only the buttons and the default
 * button.
 */
#include "app/DialogLogPresenter.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace tv::test {
namespace {

// Other fields keep their defaults, and the log test expects that default kind to be written as
// "message".
DialogRequest message(TMsgDlgButtons buttons, TMsgDlgBtn defaultButton) {
    DialogRequest r;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return r;
}

TEST(DialogLogPresenter, AnswersTheDefaultButton) {
    struct Case {
        const char* what;
        DialogRequest request;
        TModalResult result;
    };
    DialogRequest input;
    input.kind = DialogRequest::Kind::Input;
    input.text = QStringLiteral("offered");
    // The default button wins when it is among the buttons. Otherwise the first button that closes
    // the box wins, and help is skipped. An input box answers OK.
    const Case cases[] = {
        {"the default among the buttons", message({mbYes, mbNo, mbCancel}, mbNo), mrNo},
        {"a default that is no button: the first one", message({mbOK, mbCancel}, mbYes), mrOk},
        {"help closes nothing, so it is passed over", message({mbHelp, mbRetry}, mbHelp), mrRetry},
        {"an input box: OK", input, mrOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DialogLogPresenter::DefaultAnswer(c.request).result, c.result);
    }
    // An input box's answer also carries its offered text back unchanged.
    EXPECT_EQ(DialogLogPresenter::DefaultAnswer(input).text, QStringLiteral("offered"));
}

TEST(DialogLogPresenter, AppendsOneLineABoxWithItsExactText) {
    TempDir dir;
    DialogLogPresenter log(QString::fromStdString(dir.file("boxes.log")));
    DialogRequest first = message({mbOK}, mbOK);
    first.caption = QStringLiteral("Tavelkorn 10");
    // The newlines and quotes must be escaped in the JSON, or one box would spread over several
    // log lines.
    first.text = QStringLiteral("two\nlines \"quoted\"\n");
    log.present(first);
    DialogRequest second = message({mbOK, mbCancel}, mbCancel);
    second.text = QStringLiteral("é");
    // Cancel is the default among OK and Cancel, so the returned result is mrCancel while the box
    // is still logged.
    EXPECT_EQ(log.present(second).result, mrCancel);

    const QList<QByteArray> lines = QByteArray::fromStdString(readFile(dir.file("boxes.log"))).split('\n');
    ASSERT_EQ(lines.size(), 3);   // two lines and the end of the last
    const QJsonObject one = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(one.value("caption").toString(), QStringLiteral("Tavelkorn 10"));
    EXPECT_EQ(one.value("text").toString(), first.text);
    EXPECT_EQ(one.value("kind").toString(), QStringLiteral("message"));
    // The result is logged as the integer value of the modal result.
    EXPECT_EQ(one.value("result").toInt(), mrOk);
    // The non-ASCII character survives the round trip through the file's bytes.
    EXPECT_EQ(QJsonDocument::fromJson(lines[1]).object().value("text").toString(), QStringLiteral("é"));
}

} // namespace
} // namespace tv::test
