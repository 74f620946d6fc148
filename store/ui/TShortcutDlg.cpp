/*
 * Builds the shortcut picker and its entry point. The dialog keeps one shortcut in shortcut_,
 * which only ShowShortcut sets, redrawing the key cap, label and check boxes from it. The check
 * boxes may then change freely, and CheckedShortcut joins them with the key of shortcut_. A new
 * key comes from GetNextKeyTyped, started by the button or by releasing the mouse on the cap. OK
 * refuses a modifier key alone through BadKeyMsg, and ExecuteShortcutDialog seeds the dialog, runs
 * it and writes the result back.
 */
#include "store/ui/TShortcutDlg.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/DialogPresenter.h"
#include "platform/VirtualKeys.h"
#include "store/core/Cp1252Qt.h"
#include "store/ui/FmtValue.h"
#include "store/ui/TMessageDialog.h"
#include "store/ui/TNextKeyDlg.h"
#include "store/ui/WindowPlacement.h"

namespace tv {
namespace {

constexpr int kHelpContext = 20;
// The group has no layout: both caps and the label are placed by hand inside this fixed size, so
// the centring done in ShowShortcut rests on these numbers.
constexpr int kGroupWidth = 160, kGroupHeight = 76;
constexpr int kCapTop = 24, kCapHeight = 36;
constexpr int kSmallCapWidth = 36, kBigCapWidth = 112;

// A raised panel drawn as the picture of a key, parented to the group at kCapTop; its width makes
// it the one-character cap or the wide one.
QLabel* keyCap(QWidget* parent, int width) {
    auto* cap = new QLabel(parent);
    cap->setFrameStyle(QFrame::Panel | QFrame::Raised);
    cap->setLineWidth(3);
    cap->setGeometry(0, kCapTop, width, kCapHeight);
    return cap;
}

// Created without a parent; adding it to a layout of the dialog gives it one.
QCheckBox* modifierBox(const QString& caption, const QString& key) {
    auto* box = new QCheckBox(caption);
    box->setToolTip(QStringLiteral("Check this box to simulate the %1 key").arg(key));
    return box;
}

} // namespace

TShortcutDlg::TShortcutDlg(HelpRequest help, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      OKBtn(new QPushButton(tr("OK"))),
      CancelBtn(new QPushButton(tr("Cancel"))),
      HelpBtn(new QPushButton(tr("&Help"))),
      KeyGrp(new QGroupBox),
      SmallKeyImg(keyCap(KeyGrp, kSmallCapWidth)),
      BigKeyImg(keyCap(KeyGrp, kBigCapWidth)),
      KeyLbl(new QLabel(KeyGrp)),
      NumPadLbl(new QLabel(QStringLiteral("NumPad"), KeyGrp)),
      CtrlChk(modifierBox(QStringLiteral("&Ctrl"), QStringLiteral("Ctrl"))),
      AltChk(modifierBox(QStringLiteral("&Alt"), QStringLiteral("Alt"))),
      ShiftChk(modifierBox(QStringLiteral("&Shift"), QStringLiteral("Shift"))),
      NextKeyTypedBtn(new QPushButton(QStringLiteral("Next Key &Typed"))),
      ClearBtn(new QPushButton(QStringLiteral("Clea&r"))),
      BadKeyMsg(new TMessageDialog(this)) {
    setWindowTitle(QStringLiteral("Select Shortcut Key"));
    KeyGrp->setFixedSize(kGroupWidth, kGroupHeight);
    KeyLbl->setAlignment(Qt::AlignCenter);
    NumPadLbl->setToolTip(QStringLiteral("Indicates that the key is a numeric keypad key"));
    NumPadLbl->hide();
    NextKeyTypedBtn->setToolTip(QStringLiteral("Click this button to select the shortcut key"));
    ClearBtn->setToolTip(QStringLiteral("Clears the current shortcut key selection"));
    // Enter presses OK, so it too passes through the modifier check in OKBtnClick.
    OKBtn->setDefault(true);
    BadKeyMsg->Caption = QStringLiteral("Tavelkorn");
    BadKeyMsg->MsgType = mtError;
    BadKeyMsg->MsgBeep = mbCriticalStop;
    // ExecuteFmt in OKBtnClick fills %s with the name of the refused key.
    BadKeyMsg->Text = QStringLiteral("\"%s\" is not a valid shortcut code");

    auto* modifiers = new QVBoxLayout;
    modifiers->addWidget(CtrlChk);
    modifiers->addWidget(AltChk);
    modifiers->addWidget(ShiftChk);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(KeyGrp);
    keyRow->addLayout(modifiers);
    auto* captureRow = new QHBoxLayout;
    captureRow->addWidget(NextKeyTypedBtn);
    captureRow->addWidget(ClearBtn);
    captureRow->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(keyRow);
    left->addLayout(captureRow);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);
    // The dialog cannot be resized and always takes its layout's size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &TShortcutDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(NextKeyTypedBtn, &QPushButton::clicked, this, &TShortcutDlg::NextKeyTypedBtnClick);
    connect(ClearBtn, &QPushButton::clicked, this, &TShortcutDlg::ClearBtnClick);
    // Releasing the mouse on the key name or on either cap starts a key capture, through
    // eventFilter.
    for (QLabel* clickable : {KeyLbl, SmallKeyImg, BigKeyImg}) clickable->installEventFilter(this);

    FormCreate(std::move(help));
    NextKeyTypedBtn->setFocus();
    // Starts with no key: the label reads None in grey on the wide cap.
    ShowShortcut(0);
}

void TShortcutDlg::FormCreate(HelpRequest help) { ConnectHelp(*this, HelpBtn, kHelpContext, std::move(help)); }

void TShortcutDlg::ShowShortcut(TShortCut shortcut) {
    shortcut_ = shortcut;
    NumPadLbl->hide();
    const uint8_t key = ShortcutKey(shortcut);
    const QString name = fromCp1252(ShortcutToKeyName(key));
    QPalette palette = KeyLbl->palette();
    // An empty name means no key, so the text turns grey and reads "None" instead of a name.
    palette.setColor(QPalette::WindowText, name.isEmpty() ? QColor(128, 128, 128) : QColor(Qt::black));
    KeyLbl->setPalette(palette);
    KeyLbl->setText(name.isEmpty() ? QStringLiteral("None") : name);

    // Example: "A" has one character and gets the 36-wide cap at x=(160-36)/2=62; "None" or any
    // longer name gets the 112-wide cap at x=24. The label then takes the cap's rectangle and is
    // raised over it, so its centred text sits on the cap.
    const bool small = KeyLbl->text().size() == 1;
    SmallKeyImg->setVisible(small);
    BigKeyImg->setVisible(!small);
    QLabel* cap = small ? SmallKeyImg : BigKeyImg;
    cap->move((KeyGrp->width() - cap->width()) / 2, cap->y());
    KeyLbl->setGeometry(cap->geometry());
    KeyLbl->raise();

    KeyLbl->setToolTip(FormatText(QStringLiteral("Virtual Keycode = 0x%2.2x"), {key}));
    // The boxes show the shortcut's own modifier bits; CheckedShortcut reads them back.
    CtrlChk->setChecked(shortcut & scCtrl);
    AltChk->setChecked(shortcut & scAlt);
    ShiftChk->setChecked(shortcut & scShift);
}

void TShortcutDlg::NextKeyTypedBtnClick() {
    // The capture gives 0 on Cancel, so a cancelled capture keeps the key already shown.
    const TShortCut typed = GetNextKeyTyped();
    if (typed != 0) ShowShortcut(typed);
    focusOkButton();
}

void TShortcutDlg::ClearBtnClick() {
    ShowShortcut(0);
    focusOkButton();
}

TShortCut TShortcutDlg::CheckedShortcut() const {
    // Only the key byte of shortcut_ is kept, so the boxes alone decide the modifiers: Ctrl+A
    // shown, with Ctrl unchecked and Shift checked, gives Shift+A.
    TShortCut shortcut = ShortcutKey(shortcut_);
    if (CtrlChk->isChecked()) shortcut |= scCtrl;
    if (ShiftChk->isChecked()) shortcut |= scShift;
    if (AltChk->isChecked()) shortcut |= scAlt;
    return shortcut;
}

void TShortcutDlg::OKBtnClick() {
    // The key of shortcut_ is tested, not the boxes, so a modifier key alone is refused whatever
    // is checked; returning without done keeps the dialog open to choose again.
    if (vk::isModifierKey(ShortcutKey(shortcut_))) {
        BadKeyMsg->ExecuteFmt({fromCp1252(ShortcutToKeyName(CheckedShortcut()))});
        return;
    }
    done(mrOk);
}

void TShortcutDlg::focusOkButton() {
    // Also before the dialog shows: the focus then goes there when it does.
    if (OKBtn->isEnabled()) OKBtn->setFocus();
}

bool TShortcutDlg::eventFilter(QObject* watched, QEvent* event) {
    // Any mouse button release on a watched label is consumed and opens the capture; every other
    // event goes on as usual.
    if (event->type() == QEvent::MouseButtonRelease) {
        NextKeyTypedBtnClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool ExecuteShortcutDialog(TShortCut& shortcut, const HelpRequest& help) {
    TShortcutDlg dialog(help);
    dialog.ShowShortcut(shortcut);
    // With no shortcut yet, the capture runs before the dialog is centred and shown; cancelling it
    // leaves None on view.
    if (shortcut == 0) dialog.NextKeyTypedBtnClick();
    CenterForm(dialog);
    // Any close other than OK leaves shortcut unchanged.
    if (dialog.exec() != mrOk) return false;
    // A cleared key gives 0 even when modifier boxes are checked.
    if (dialog.Shortcut() == 0) {
        shortcut = 0;
        return true;
    }
    shortcut = dialog.CheckedShortcut();
    return true;
}

} // namespace tv
