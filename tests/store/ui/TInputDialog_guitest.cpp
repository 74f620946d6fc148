/*
 * Tests TInputDialog, whose Caption, Prompt and Text settings become an input box. With a
 * RecordingDialogPresenter installed, Execute sends an Input request through it. Otherwise a real
 * TInputDialogBox appears, and whenModalShows drives it from the event loop. Execute returns true
 * and takes the edited text only on OK. CreateBox builds the box without showing it, so its layout
 * can be measured.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <stdexcept>

#include "store/ui/TInputDialog.h"
#include "store/ui/TInputDialogBox.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingDialogPresenter.h"

using namespace tv;
using tv::test::RecordingDialogPresenter;
using tv::test::whenModalShows;

TEST(TInputDialog, PromptLinesAndAnswersThroughThePresenter) {
    RecordingDialogPresenter boxes;
    QWidget form;
    TInputDialog input(&form);
    input.Caption = "Tavelkorn";
    // The prompt contains a literal backslash-n, which becomes a real line break in the request.
    input.Prompt = "Name:\\nfirst and last";
    input.Text = "old";
    // The second answer's text must not reach Text, because Cancel leaves Text as it was.
    boxes.answer(mrOk, "new").answer(mrCancel, "ignored");
    EXPECT_TRUE(input.Execute());
    EXPECT_EQ(input.Text, "new");
    EXPECT_FALSE(input.Execute());
    EXPECT_EQ(input.Text, "new");
    const DialogRequest& r = boxes.requests().at(0);
    EXPECT_EQ(r.kind, DialogRequest::Kind::Input);
    EXPECT_EQ(r.prompt, "Name:\nfirst and last");
    EXPECT_EQ(r.text, "old");
    EXPECT_EQ(r.caption, "Tavelkorn");
    EXPECT_EQ(r.owner.data(), &form);
}

TEST(TInputDialogBox, ReturnsTheEditOnOkAndKeepsTextOnCancel) {
    TInputDialog input(nullptr);
    input.Caption = "Question";
    // 40000 characters is more than QLineEdit's default maximum length. The box must raise that
    // limit, or the default text would arrive cut short.
    input.Text = QString(40000, u'x');   // beyond QLineEdit's default length limit
    whenModalShows("Question", [](QWidget* w) {
        auto* box = qobject_cast<TInputDialogBox*>(w);
        EXPECT_EQ(box->Edit1->text().size(), 40000);
        EXPECT_EQ(QApplication::focusWidget(), box->Edit1);
        box->Edit1->setText("answer");
        box->OKBtn->click();
    });
    EXPECT_TRUE(input.Execute());
    EXPECT_EQ(input.Text, "answer");

    whenModalShows("Question", [](QWidget* w) {
        auto* box = qobject_cast<TInputDialogBox*>(w);
        box->Edit1->setText("thrown away");
        box->CancelBtn->click();
    });
    EXPECT_FALSE(input.Execute());
    EXPECT_EQ(input.Text, "answer");

    // Closing the window without pressing a button counts as Cancel.
    whenModalShows("Question", [](QWidget* w) { w->close(); });
    EXPECT_FALSE(input.Execute());
    EXPECT_EQ(input.Text, "answer");
}

// The box has fixed metrics. It is 272 wide, with the label at 10,12 and the edit 8 from the left
// and 257 wide. The gaps are 7 from the label to the edit and 8 from the edit to the buttons and
// from the buttons to the bottom. The +1 is there because QRect::bottom is the last row inside. A
// second prompt line adds exactly one line spacing to the height and to everything below the
// label.
TEST(TInputDialogBox, LayoutFollowsThePromptLines) {
    const auto one = TInputDialog::CreateBox("", "One line", "text");
    const auto two = TInputDialog::CreateBox("", "First line\nsecond line", "text");
    const int line = one->Label1->fontMetrics().lineSpacing();
    EXPECT_EQ(one->windowTitle(), "");
    EXPECT_EQ(one->width(), 272);
    EXPECT_EQ(one->Label1->pos(), QPoint(10, 12));
    EXPECT_EQ(one->Edit1->geometry().left(), 8);
    EXPECT_EQ(one->Edit1->width(), 257);
    EXPECT_EQ(one->Edit1->y(), one->Label1->geometry().bottom() + 1 + 7);
    EXPECT_EQ(one->OKBtn->y(), one->Edit1->geometry().bottom() + 1 + 8);
    EXPECT_EQ(one->CancelBtn->y(), one->OKBtn->y());
    EXPECT_EQ(one->height(), one->OKBtn->geometry().bottom() + 1 + 8);

    EXPECT_EQ(two->height() - one->height(), line);
    EXPECT_EQ(two->Edit1->y() - one->Edit1->y(), line);
    EXPECT_EQ(two->OKBtn->y() - one->OKBtn->y(), line);
    EXPECT_EQ(two->CancelBtn->y() - one->CancelBtn->y(), line);

    // A box with no owner is centred on the primary screen, using integer halves of both sizes.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(one->pos(), QPoint(screen.width() / 2 - one->width() / 2, screen.height() / 2 - one->height() / 2));
}

// Cursor sets a wait cursor as the override while the box is up. It must be removed after OK,
// after Cancel and when OnShow throws, leaving no override behind.
TEST(TInputDialogBox, CursorComesBackOnEveryPath) {
    TInputDialog input(nullptr);
    input.Caption = "Question";
    input.Cursor = crHourGlass;
    for (bool ok : {true, false}) {
        whenModalShows("Question", [ok](QWidget* w) {
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            auto* box = qobject_cast<TInputDialogBox*>(w);
            (ok ? box->OKBtn : box->CancelBtn)->click();
        });
        EXPECT_EQ(input.Execute(), ok);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    input.OnShow = [](QObject*) { throw std::runtime_error("OnShow failed"); };
    EXPECT_THROW(input.Execute(), std::runtime_error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
