/*
 * Runs one keystroke recording. RecordKeystrokes builds the dialog, points the keyboard layer and
 * the tray icon at it, and waits in a loop of its own. The layer feeds keys through HookNextKey
 * into the recorder. Stop or a confirmed Cancel calls finish, and its finished signal ends the
 * loop. The finished_ and asking_ flags gate every entry point, and a scope guard puts everything
 * back afterwards.
 */
#include "dialogs/TRecordDlg.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "dialogs/RecorderHost.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/TrayIcon.h"
#include "store/core/KeyboardLayout.h"
#include "store/ui/TMessageDialog.h"

namespace tv {

// Set only while RecordKeystrokes runs; while it is non-null, a second call returns at once.
TRecordDlg* RecordDlg = nullptr;

namespace {

// Runs its action when the scope ends, also by an exception.
class ScopeExit {
public:
    explicit ScopeExit(std::function<void()> action) : action_(std::move(action)) {}
    // The action runs once, from the destructor; copying is deleted so that no copy can run it a
    // second time.
    ~ScopeExit() { action_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    std::function<void()> action_;
};

QString keysText(uint32_t count) { return QString::number(count) + QStringLiteral(" Keys"); }

} // namespace

TRecordDlg::TRecordDlg(RecorderHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      StopBtn(new QPushButton(QStringLiteral("Stop"), this)),
      CancelBtn(new QPushButton(QStringLiteral("Cancel"), this)),
      Label1(new QLabel(keysText(0), this)),
      CancelMsg(new TMessageDialog(this)),
      Timer1(new QTimer(this)),
      host_(host) {
    setWindowTitle(QStringLiteral("Recording Keystrokes"));
    // With the flags above, the window shows without activating and cannot take the focus, and the
    // buttons take none either, so keys keep reaching the program being typed in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kClientWidth, kClientHeight);
    StopBtn->setDefault(true);
    StopBtn->setGeometry(8, 4, 75, 25);
    CancelBtn->setGeometry(90, 4, 75, 25);
    for (QPushButton* button : {StopBtn, CancelBtn}) button->setFocusPolicy(Qt::NoFocus);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setGeometry(172, 4, kClientWidth - 180, 25);

    CancelMsg->Text =
        QStringLiteral("Recorded keystrokes will not be saved.\\nAre you sure you want to cancel the recording?");
    CancelMsg->Caption = QStringLiteral("Tavelkorn");
    CancelMsg->MsgType = mtInformation;
    CancelMsg->Buttons = {mbYes, mbNo};
    CancelMsg->DefaultButton = mbNo;
    CancelMsg->MsgBeep = mbQuestion;
    CancelMsg->StayOnTop = stAlways;

    Timer1->setInterval(kBlinkMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
    connect(StopBtn, &QPushButton::clicked, this, [this] { StopBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

TRecordDlg::~TRecordDlg() {
    // Runs when the guard in RecordKeystrokes resets the dialog, so the layer stops reporting keys
    // to a destroyed window.
    if (HookLibrary* hooks = host_.hooks()) hooks->SetGetNextKeyHwnd(nullptr);
}

void TRecordDlg::HookNextKey(uint16_t shortcut, bool up) {
    // Keys typed to answer the question are no part of the recording.
    if (finished_ || asking_) return;
    // The label changes only when the recorder reports that it took the key.
    if (recorder_.onKey(shortcut, up, host_.clock().tickCount(), host_.desktop().foregroundWindow())) {
        Label1->setText(keysText(recorder_.keyCount()));
    }
}

void TRecordDlg::finish(int result) {
    // The finished signal that done() emits ends the wait in RecordKeystrokes.
    finished_ = true;
    done(result);
}

void TRecordDlg::StopBtnClick() {
    if (finished_ || asking_) return;
    // Set before restoreApplication, so any key, Stop or Cancel that arrives while it runs is
    // ignored.
    finished_ = true;
    host_.restoreApplication();
    FKeys = recorder_.toMacroText(*currentKeyboardLayout());
    finish(mrOk);
}

void TRecordDlg::CancelBtnClick() {
    if (finished_ || asking_) return;
    // With nothing recorded there is nothing to lose, so Cancel ends without asking and FKeys
    // stays empty.
    if (!recorder_.keysRecorded()) {
        finish(mrCancel);
        return;
    }
    TModalResult answer = mrNo;
    {
        asking_ = true;
        // Clears asking_ and shows the window again even when Execute throws; after No, the
        // recording simply goes on.
        ScopeExit askingEnds([this] {
            asking_ = false;
            show();
        });
        hide();
        answer = CancelMsg->Execute();
    }
    if (answer == mrYes) {
        FKeys.clear();
        finish(mrCancel);
    }
}

// Each tick toggles the title between empty and FSavedCaption, so the caption blinks every
// kBlinkMs.
void TRecordDlg::Timer1Timer() { setWindowTitle(windowTitle().isEmpty() ? FSavedCaption : QString()); }

void TRecordDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    host_.postRestoreTargetFocus();
}

void TRecordDlg::closeEvent(QCloseEvent* event) {
    // The close box is Cancel; closing happens through done().
    event->ignore();
    CancelBtnClick();
}

// Esc takes the same confirmed path as Cancel instead of closing the dialog at once.
void TRecordDlg::reject() { CancelBtnClick(); }

std::string RecordKeystrokes(RecorderHost& host) {
    if (RecordDlg) return {};
    TrayIcon* tray = host.trayIcon();
    std::function<void()> savedClick, savedDblClick;
    QMenu* savedMenu = nullptr;
    if (tray) {
        savedClick = tray->OnClick;
        savedDblClick = tray->OnDblClick;
        savedMenu = tray->menu();
    }
    auto dialog = std::make_unique<TRecordDlg>(host);
    RecordDlg = dialog.get();
    HookLibrary* hooks = host.hooks();
    // Declared after everything it captures by reference, so those still exist when it runs;
    // resetting the dialog clears the layer's receiver before the tray is restored.
    ScopeExit restore([&] {
        if (hooks) hooks->SetFSMState(FSM_OWNWINDOW);
        dialog.reset();
        if (tray) {
            tray->setMenu(savedMenu);
            tray->OnClick = savedClick;
            tray->OnDblClick = savedDblClick;
        }
        RecordDlg = nullptr;
    });
    if (tray) {
        tray->setMenu(host.recordingTrayMenu());
        tray->OnClick = [&host] { host.trayStopRecording(); };
        tray->OnDblClick = tray->OnClick;
    }
    const ScreenSize screen = host.desktop().screenSize();
    // x is the screen width minus the frame width: a 1920 screen and a 270 frame give 1650, at y
    // 0.
    auto placeTopRight = [&] { dialog->move(screen.width - dialog->frameGeometry().width(), 0); };
    placeTopRight();
    host.setZOrderTopmost(*dialog);
    if (hooks) {
        hooks->SetGetNextKeyHwnd(dialog.get());
        hooks->SetFSMState(FSM_RECORDING);
    }
    dialog->FSavedCaption = dialog->windowTitle();
    // A loop of its own: hiding for the question must not end the wait, and no modality may
    // block the tray icon.
    QEventLoop loop;
    QObject::connect(dialog.get(), &QDialog::finished, &loop, &QEventLoop::quit);
    dialog->show();
    // The frame's width is known once the window is shown.
    placeTopRight();
    // finished may already have been emitted while showing; exec would then never be quit, so it
    // is skipped.
    if (!dialog->Finished()) loop.exec();
    // The text is copied into the result before the guard destroys the dialog.
    return dialog->Keys();
}

} // namespace tv
