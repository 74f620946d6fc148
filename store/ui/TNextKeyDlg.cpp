#include "store/ui/TNextKeyDlg.h"

#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/DialogPresenter.h"
#include "platform/InstalledService.h"
#include "platform/VirtualKeys.h"
#include "store/ui/WindowPlacement.h"

namespace tv {
namespace {

constexpr uint8_t VK_NUMLOCK = 144;

// Returns the library to "one of our own windows is active" on every way out.
class OwnWindowStateOnExit {
public:
    explicit OwnWindowStateOnExit(HookLibrary* hooks) : hooks_(hooks) {}
    ~OwnWindowStateOnExit() {
        if (hooks_) hooks_->SetFSMState(FSM_OWNWINDOW);
    }
    OwnWindowStateOnExit(const OwnWindowStateOnExit&) = delete;
    OwnWindowStateOnExit& operator=(const OwnWindowStateOnExit&) = delete;

private:
    HookLibrary* hooks_;
};

} // namespace

TNextKeyDlg::TNextKeyDlg(HookLibrary* hooks, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Memo1(new QTextEdit(this)),
      CancelBtn(new QPushButton(tr("Cancel"), this)),
      hooks_(hooks) {
    setWindowTitle(QStringLiteral("Next Key Typed"));
    Memo1->setReadOnly(true);
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setPlainText(QStringLiteral("\n  The next key typed will be the \n  key assigned to the shortcut"));
    Memo1->selectAll();
    Memo1->setAlignment(Qt::AlignCenter);
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->setAutoFillBackground(false);
    Memo1->viewport()->setAutoFillBackground(false);
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 4);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addWidget(CancelBtn, 0, Qt::AlignHCenter);
    CancelBtn->setFixedWidth(75);
    setFixedWidth(260);
    connect(CancelBtn, &QPushButton::clicked, this, &TNextKeyDlg::CancelBtnClick);
}

TNextKeyDlg::~TNextKeyDlg() {
    if (hooks_) hooks_->SetGetNextKeyHwnd(nullptr);
}

void TNextKeyDlg::HookNextKey(uint16_t shortcut, bool up) {
    const uint8_t key = ShortcutKey(shortcut);
    if (!up) {
        armed_ = true;
        if (!vk::isModifierKey(key)) pressed_ = shortcut;
        return;
    }
    // A modifier's release never ends the capture: keys pressed together may come up in any
    // order, and a modifier alone is no shortcut.
    if (!armed_ || vk::isModifierKey(key)) return;
    // The modifiers held at the key's press count too, for those already released.
    captured_ = ShortcutKey(pressed_) == key ? static_cast<TShortCut>(shortcut | (pressed_ & scModifiers)) : shortcut;
    if (ShortcutKey(shortcut) == VK_NUMLOCK) return;   // the next key's release replaces it
    if (hooks_) hooks_->SetFSMState(FSM_OWNWINDOW);
    done(mrOk);
}

void TNextKeyDlg::CancelBtnClick() {
    captured_ = 0;
    done(mrCancel);
}

void TNextKeyDlg::reject() { CancelBtnClick(); }

TShortCut GetNextKeyTyped() {
    HookLibrary* hooks = InstalledService<HookLibrary>::get();
    TNextKeyDlg dialog(hooks);
    OwnWindowStateOnExit restoreState(hooks);   // before the dialog goes
    if (hooks) {
        hooks->SetGetNextKeyHwnd(&dialog);
        hooks->SetFSMState(FSM_NEXTKEY);
    }
    CenterForm(dialog);
    dialog.exec();
    return dialog.CapturedShortcut();
}

} // namespace tv
