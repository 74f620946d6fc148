/*
 * Turns a DialogRequest into a real box. Input requests go to a TInputDialogBox, which is placed
 * and then run with exec(). Messages go to a QMessageBox subclass that places itself in its show
 * handler. Both boxes first get the request's help context and stay-on-top flag. A clicked button
 * is mapped back to the request's button number and from there to a modal result; a box closed
 * without a mapped button answers mrCancel.
 */
#include "store/ui/QtDialogPresenter.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <map>

#include "store/ui/DialogPlacement.h"
#include "store/ui/TInputDialog.h"
#include "store/ui/TInputDialogBox.h"

namespace tv {
namespace {

// Gives an empty ScreenSize when no primary screen is known.
ScreenSize primaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return {screen->geometry().width(), screen->geometry().height()};
}

// Moves a box whose size is settled: from where it stands, by the component's rule.
void place(QWidget& box, const DialogRequest& request) {
    DialogPlacementInput in;
    in.position = request.position;
    in.positionLeft = request.positionLeft;
    in.positionTop = request.positionTop;
    // The owner fields are filled only when owner.data() gives a widget.
    if (const QWidget* owner = request.owner.data()) {
        const QRect f = owner->frameGeometry();
        in.hasOwner = true;
        in.ownerVisible = owner->isVisible();
        in.ownerMinimised = owner->isMinimized();
        // ownerFrame is left, top, right and bottom, with right and bottom worked out as
        // left+width and top+height. For example, a frame at 100,50 sized 400x300 gives {100, 50,
        // 500, 350}.
        in.ownerFrame = {f.left(), f.top(), f.left() + f.width(), f.top() + f.height()};
    }
    // Outer sizes on both sides, as far as the window system has told its frame yet.
    in.boxWidth = box.frameGeometry().width();
    in.boxHeight = box.frameGeometry().height();
    in.screen = primaryScreenSize();
    const DialogPoint p = PlaceDialogBox(in);
    // A -1 coordinate leaves the box where it stands on that axis.
    box.move(p.left != -1 ? p.left : box.x(), p.top != -1 ? p.top : box.y());
}

void applyCommon(QWidget& box, const DialogRequest& request) {
    // The help context is kept as a dynamic property, which can be read back with
    // property("helpContext").
    box.setProperty("helpContext", request.helpContext);
    if (request.stayOnTop) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

QString titleOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning: return QMessageBox::tr("Warning");
    case mtError: return QMessageBox::tr("Error");
    case mtInformation: return QMessageBox::tr("Information");
    case mtConfirmation: return QMessageBox::tr("Confirm");
    case mtCustom: break;
    }
    // mtCustom, and any value the switch does not name, takes the application's display name as
    // the title.
    return QGuiApplication::applicationDisplayName();
}

QMessageBox::Icon iconOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

QAbstractButton* addButton(QMessageBox& box, TMsgDlgBtn b) {
    switch (b) {
    case mbYes: return box.addButton(QMessageBox::Yes);
    case mbNo: return box.addButton(QMessageBox::No);
    case mbOK: return box.addButton(QMessageBox::Ok);
    case mbCancel: return box.addButton(QMessageBox::Cancel);
    case mbAbort: return box.addButton(QMessageBox::Abort);
    case mbRetry: return box.addButton(QMessageBox::Retry);
    case mbIgnore: return box.addButton(QMessageBox::Ignore);
    // mbAll has no standard QMessageBox button, so it gets a text button in the accept role.
    case mbAll: return box.addButton(QMessageBox::tr("&All"), QMessageBox::AcceptRole);
    case mbNoToAll: return box.addButton(QMessageBox::NoToAll);
    case mbYesToAll: return box.addButton(QMessageBox::YesToAll);
    case mbHelp: return box.addButton(QMessageBox::Help);
    }
    return nullptr;
}

// QMessageBox settles its size in its own show handler, after adjustSize() would have run: the
// box is placed right after that, before its window is mapped.
class PlacedMessageBox : public QMessageBox {
public:
    explicit PlacedMessageBox(const DialogRequest& request) : request_(request) {}

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const ScreenSize screen = primaryScreenSize();
        const QSize outer = frameGeometry().size();
        // Centres the outer frame on the primary screen first, so place() starts from the centre.
        // For example, a 1920x1080 screen and a 400x200 frame give 760,440.
        move(screen.width / 2 - outer.width() / 2, screen.height / 2 - outer.height() / 2);
        place(*this, request_);
    }

private:
    // Held by reference; the box lives only inside presentMessage, within the call that receives
    // the request.
    const DialogRequest& request_;
};

DialogAnswer presentMessage(const DialogRequest& request) {
    PlacedMessageBox box(request);
    box.setIcon(iconOf(request.msgType));
    box.setWindowTitle(request.caption.isEmpty() ? titleOf(request.msgType) : request.caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    std::map<QAbstractButton*, TMsgDlgBtn> buttons;
    // Buttons are added in enum order from mbYes to mbHelp, whatever order request.buttons holds.
    for (int b = mbYes; b <= mbHelp; ++b) {
        const auto button = static_cast<TMsgDlgBtn>(b);
        if (request.buttons.contains(button)) buttons[addButton(box, button)] = button;
    }
    for (const auto& [widget, button] : buttons) {
        // setDefaultButton takes a QPushButton, so a default button of any other type is skipped.
        if (button == request.defaultButton) {
            if (auto* push = qobject_cast<QPushButton*>(widget)) box.setDefaultButton(push);
        }
    }
    applyCommon(box, request);

    QAbstractButton* clicked = nullptr;
    QObject::connect(&box, &QMessageBox::buttonClicked, &box, [&clicked](QAbstractButton* b) { clicked = b; });
    for (;;) {
        // Reset before each run, so a close that emits no buttonClicked finds no entry in the map
        // and answers mrCancel.
        clicked = nullptr;
        box.exec();
        const auto it = buttons.find(clicked);
        if (it == buttons.end()) return {mrCancel, {}};
        // Help keeps the box open; the help viewer is not part of this build yet.
        if (it->second != mbHelp) return {ModalResultOf(it->second), {}};
    }
}

DialogAnswer presentInput(const DialogRequest& request) {
    std::unique_ptr<TInputDialogBox> box = TInputDialog::CreateBox(request.caption, request.prompt, request.text);
    applyCommon(*box, request);
    place(*box, request);
    // A cancelled question answers mrCancel together with the text it was given, unchanged.
    if (box->exec() != QDialog::Accepted) return {mrCancel, request.text};
    // The box still exists through its unique_ptr, so the edit's text can be read after exec().
    return {mrOk, box->Edit1->text()};
}

} // namespace

DialogAnswer QtDialogPresenter::present(const DialogRequest& request) {
    // Any kind other than Input is shown as a message.
    return request.kind == DialogRequest::Kind::Input ? presentInput(request) : presentMessage(request);
}

} // namespace tv
