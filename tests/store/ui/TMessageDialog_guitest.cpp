/*
 * Tests TMessageDialog, a component placed on a form that shows a message box built from its text,
 * type, buttons, default button, beep, cursor and events. The first group installs a
 * RecordingDialogPresenter and checks the DialogRequest it receives, the beeps recorded by a
 * FakeDesktop and the order of OnShow, the box and OnClose. The second group lets real QMessageBox
 * windows appear and answers them through whenModalShows. A backslash-n in the text becomes a line
 * break. Format errors are raised before any visible effect.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <stdexcept>

#include "platform/FakeDesktop.h"
#include "platform/InstalledService.h"
#include "platform/SimWorld.h"
#include "store/core/Exceptions.h"
#include "store/ui/TMessageDialog.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecordingDialogPresenter.h"

using namespace tv;
using tv::test::RecordingDialogPresenter;
using tv::test::whenModalShows;

namespace {

// A form with a panel on it, the message component sitting on the panel.
struct Form {
    QWidget window;
    QWidget* panel = new QWidget(&window);
    // The component is parented to the panel, so finding the owner means climbing to the top-level
    // window.
    TMessageDialog* msg = new TMessageDialog(panel);
    Form() {
        msg->Caption = "Tavelkorn";
        window.setGeometry(100, 100, 400, 300);
    }
};

// Returns the focused widget as a button, or null when focus is on something else or nowhere.
QPushButton* focusedButton() { return qobject_cast<QPushButton*>(QApplication::focusWidget()); }

} // namespace

TEST(TMessageDialog, RequestCarriesTheComponentsSettings) {
    RecordingDialogPresenter boxes;
    Form form;
    form.msg->Text = "Delete \"%s\"?";
    form.msg->MsgType = mtConfirmation;
    form.msg->Buttons = {mbYes, mbNo};
    form.msg->DefaultButton = mbNo;
    form.msg->HelpContext = 42;
    form.msg->Position = poDesigned;
    form.msg->PositionLeft = 10;
    boxes.answer(mrNo);
    // ExecuteText shows its argument in place of the Text template, with the backslash-n turned
    // into a line break.
    EXPECT_EQ(form.msg->ExecuteText("Delete it?\\nSure?"), mrNo);
    const DialogRequest& r = boxes.requests().at(0);
    EXPECT_EQ(r.kind, DialogRequest::Kind::Message);
    EXPECT_EQ(r.text, "Delete it?\nSure?");
    EXPECT_EQ(r.caption, "Tavelkorn");
    EXPECT_EQ(r.msgType, mtConfirmation);
    // The buttons were set as Yes, No and are expected as No, Yes, so the order given does not
    // matter to the comparison.
    EXPECT_EQ(r.buttons, TMsgDlgButtons({mbNo, mbYes}));
    EXPECT_EQ(r.defaultButton, mbNo);
    EXPECT_EQ(r.helpContext, 42);
    EXPECT_EQ(r.position, poDesigned);
    EXPECT_EQ(r.positionLeft, 10);
    // PositionTop was never set, and -1 comes through.
    EXPECT_EQ(r.positionTop, -1);
    EXPECT_EQ(r.owner.data(), &form.window);   // the form, not the panel it sits on
    EXPECT_FALSE(r.stayOnTop);
}

TEST(TMessageDialog, StaysOnTopWhenAskedOrWhenTheOwnerDoes) {
    RecordingDialogPresenter boxes;
    struct Case {
        TMsgDlgStayOnTop rule;
        bool ownerOnTop;
        bool expected;
    };
    // stAuto follows the owner window's stay-on-top flag, and stAlways forces it on whatever the
    // owner does.
    for (const Case c : {Case{stAuto, false, false}, Case{stAuto, true, true}, Case{stAlways, false, true}}) {
        Form form;
        form.window.setWindowFlag(Qt::WindowStaysOnTopHint, c.ownerOnTop);
        form.msg->StayOnTop = c.rule;
        boxes.answer(mrOk);
        form.msg->Execute();
        EXPECT_EQ(boxes.requests().back().stayOnTop, c.expected) << c.rule << c.ownerOnTop;
    }
    // A component with no parent sends a request with a null owner.
    TMessageDialog ownerless(nullptr);
    boxes.answer(mrOk);
    ownerless.Execute();
    EXPECT_EQ(boxes.requests().back().owner.data(), nullptr);
}

// %s, %d, %% and %x are filled from the argument list, so 255 under %x becomes ff. The backslash-n
// in the template becomes a newline, but the one inside the string value stays as typed.
TEST(TMessageDialog, ExecuteFmtSplitsTheTemplateNotTheValues) {
    RecordingDialogPresenter boxes;
    Form form;
    form.msg->Text = "Keyword %s\\nhas %d%% of %x";
    boxes.answer(mrOk);
    form.msg->ExecuteFmt({"a\\nb", 40, 255});
    EXPECT_EQ(boxes.shownTexts(), QStringList({"Keyword a\\nb\nhas 40% of ff"}));
}

TEST(TMessageDialog, FormatErrorBeforeAnythingIsShown) {
    RecordingDialogPresenter boxes;
    SimWorld world;
    FakeDesktop desktop(world);
    InstalledService<Desktop> installDesktop(desktop);
    Form form;
    form.msg->MsgBeep = mbExclamation;
    form.msg->Cursor = crHourGlass;
    bool shown = false;
    form.msg->OnShow = [&](QObject*) { shown = true; };
    // Each template fails against the one string value: %d needs a number, and two %s need two
    // values. EFormatError must come before the box, the beep, OnShow and the cursor change.
    for (const QString text : {"%d files", "%s of %s", "%d"}) {
        form.msg->Text = text;
        EXPECT_THROW(form.msg->ExecuteFmt({"only text"}), EFormatError) << text.toStdString();
    }
    EXPECT_TRUE(boxes.requests().empty());
    EXPECT_TRUE(desktop.beeps().empty());
    EXPECT_FALSE(shown);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(TMessageDialog, SoundsByBeepType) {
    RecordingDialogPresenter boxes;
    SimWorld world;
    FakeDesktop desktop(world);
    InstalledService<Desktop> installDesktop(desktop);
    // Each beep type should send exactly the listed code to the desktop. mbNone and mbWaveFile
    // send nothing.
    const std::pair<TMsgDlgBeepType, std::vector<uint32_t>> cases[] = {
        {mbNone, {}},        {mbStandard, {0}},    {mbCriticalStop, {16}}, {mbQuestion, {32}},
        {mbExclamation, {48}}, {mbAsterisk, {64}}, {mbInformation, {64}},  {mbWaveFile, {}},
    };
    Form form;
    for (const auto& [beep, expected] : cases) {
        // The same component is reused across cases, so the records are cleared to keep each
        // case's beeps apart.
        desktop.clearRecords();
        form.msg->MsgBeep = beep;
        boxes.answer(mrOk);
        form.msg->Execute();
        EXPECT_EQ(desktop.beeps(), expected) << beep;
    }
}

TEST(TMessageDialog, EventsAndCursorAroundTheBoxOnEveryPath) {
    RecordingDialogPresenter boxes;
    Form form;
    form.msg->Cursor = crHourGlass;
    std::vector<std::string> events;
    form.msg->OnShow = [&](QObject* sender) {
        EXPECT_EQ(sender, form.msg);
        events.push_back("show");
    };
    form.msg->OnClose = [&](QObject*) { events.push_back("close"); };
    // The first Execute produces show, box, close. The second answer throws from inside the box,
    // yet OnClose still runs and the cursor is restored, so that round produces show, close.
    boxes.answerWith([&](const DialogRequest&) {
        events.push_back("box");
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        return DialogAnswer{mrOk, {}};
    });
    boxes.answerWith([](const DialogRequest&) -> DialogAnswer { throw std::runtime_error("box failed"); });
    form.msg->Execute();
    EXPECT_THROW(form.msg->Execute(), std::runtime_error);
    EXPECT_EQ(events, (std::vector<std::string>{"show", "box", "close", "show", "close"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Real boxes from here on, answered from the event loop.

TEST(TMessageDialogBox, DefaultButtonTakesTheFocusOnlyWhenItIsShown) {
    Form form;
    form.msg->Buttons = {mbYes, mbNo};
    form.msg->DefaultButton = mbNo;
    // Focus is checked inside the show callback, while the box is already up. The chosen default
    // button must therefore hold the focus as soon as the box appears.
    whenModalShows("Tavelkorn", [](QWidget* w) {
        ASSERT_NE(focusedButton(), nullptr);
        EXPECT_EQ(focusedButton(), qobject_cast<QMessageBox*>(w)->button(QMessageBox::No));
        focusedButton()->click();
    });
    EXPECT_EQ(form.msg->Execute(), mrNo);

    form.msg->DefaultButton = mbCancel;   // not among the buttons: the box's own default stays
    whenModalShows("Tavelkorn", [](QWidget* w) {
        auto* yes = qobject_cast<QPushButton*>(qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes));
        EXPECT_EQ(focusedButton(), yes);
        EXPECT_TRUE(yes->isDefault());
        focusedButton()->click();
    });
    EXPECT_EQ(form.msg->Execute(), mrYes);
}

TEST(TMessageDialogBox, TitleIconAndClosingWithoutAButton) {
    // With no caption, mtCustom takes the application display name as its title and mtWarning
    // takes the type's name. A caption given by the component overrides both. whenModalShows finds
    // each box by the expected title.
    QApplication::setApplicationDisplayName("Tavelkorn 10");
    struct Case {
        TMsgDlgType type;
        QString caption;
        QString title;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {mtCustom, "", "Tavelkorn 10", QMessageBox::NoIcon},
        {mtWarning, "", "Warning", QMessageBox::Warning},
        {mtError, "Tavelkorn", "Tavelkorn", QMessageBox::Critical},
    };
    for (const Case& c : cases) {
        TMessageDialog msg(nullptr);
        msg.MsgType = c.type;
        msg.Caption = c.caption;
        msg.Text = "one\\ntwo";
        whenModalShows(c.title, [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->text(), "one\ntwo");
            w->close();   // the title bar's close: no button chosen
        });
        // A box closed without a button returns mrCancel whatever its type.
        EXPECT_EQ(msg.Execute(), mrCancel) << c.title.toStdString();
    }
}

TEST(TMessageDialogBox, OpensCentredOnItsVisibleOwner) {
    Form form;
    // The owner is shown so that its frame geometry is real. The two-pixel Manhattan tolerance
    // allows for integer rounding of the centres.
    form.window.show();
    form.msg->Text = "Centred";
    QPoint boxCentre, ownerCentre;
    whenModalShows("Tavelkorn", [&](QWidget* w) {
        boxCentre = w->frameGeometry().center();
        ownerCentre = form.window.frameGeometry().center();
        tv::test::closeWindow(w);
    });
    form.msg->Execute();
    EXPECT_LE((boxCentre - ownerCentre).manhattanLength(), 2) << boxCentre.x() << "," << boxCentre.y();
}

TEST(TMessageDialogBox, CursorComesBackAfterOkCancelAndAFailingOnShow) {
    // This override cursor is set before the component's wait cursor is pushed on top of it. It
    // must be on top again after OK, after Cancel and after a throwing OnShow, so the component
    // removes only its own cursor. The final restore empties the stack.
    QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));   // someone else's, kept throughout
    Form form;
    form.msg->Cursor = crHourGlass;
    form.msg->Buttons = {mbOK, mbCancel};
    for (QMessageBox::StandardButton pressed : {QMessageBox::Ok, QMessageBox::Cancel}) {
        whenModalShows("Tavelkorn", [pressed](QWidget* w) {
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            qobject_cast<QMessageBox*>(w)->button(pressed)->click();
        });
        EXPECT_EQ(form.msg->Execute(), pressed == QMessageBox::Ok ? mrOk : mrCancel);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    }
    form.msg->OnShow = [](QObject*) { throw std::runtime_error("OnShow failed"); };
    EXPECT_THROW(form.msg->Execute(), std::runtime_error);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// HelpContext is stored as a property on the box. Clicking Help leaves the box up, so the callback
// registered next can click All. All returns mrAll as a result of its own.
TEST(TMessageDialogBox, HelpKeepsTheBoxOpenAndAllIsAButtonOfItsOwn) {
    TMessageDialog msg(nullptr);
    msg.Caption = "Tavelkorn";
    msg.Buttons = {mbAll, mbCancel, mbHelp};
    msg.HelpContext = 20;
    whenModalShows("Tavelkorn", [](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        EXPECT_EQ(box->property("helpContext").toInt(), 20);
        box->button(QMessageBox::Help)->click();
        whenModalShows("Tavelkorn", [](QWidget* again) {
            for (QAbstractButton* b : qobject_cast<QMessageBox*>(again)->buttons()) {
                if (b->text() == "&All") b->click();
            }
        });
    });
    EXPECT_EQ(msg.Execute(), mrAll);
}
