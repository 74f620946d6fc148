/*
 * Measures typing speed. The first key pressed in the memo starts a countdown, and the timer ticks
 * it down, with the remaining count shown beside the button. At zero, the length of the typed text
 * is scaled to characters per minute and shown on the second page. While a test runs, the button
 * reads Cancel and aborts the test but keeps the dialog open; otherwise it closes the dialog.
 * RunSpeedTest runs the dialog modally and hands back a positive result.
 */
#include "dialogs/TSpeedTestDlg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/Desktop.h"
#include "store/ui/FmtValue.h"
#include "store/ui/MemoText.h"
#include "store/ui/ModalRun.h"
#include "store/ui/WindowPlacement.h"

namespace tv {
namespace {

constexpr uint32_t kExclamationBeep = 0x30;
// Scales a test's count up to a minute: if kTestSeconds is 5 this is 12, so 40 typed characters
// give 480 per minute.
constexpr int kMinutePerTest = 60 / TSpeedTestDlg::kTestSeconds;
const QString kCloseCaption = QStringLiteral("&Close");
const QString kCancelCaption = QStringLiteral("&Cancel");

} // namespace

TSpeedTestDlg::TSpeedTestDlg(Desktop& desktop, int speed, QWidget* parent)
    : QDialog(parent), desktop_(desktop), speed_(speed) {
    setWindowTitle(QStringLiteral("Find Your Typing Speed"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    Notebook = new QStackedWidget(this);
    auto* page1 = new QWidget(Notebook);
    auto* page1Layout = new QVBoxLayout(page1);
    Label1 = new QLabel(QStringLiteral(
        "Your typing speed will be measured by counting how many characters you can type in 5 seconds.  "
        "The timer will begin when you type the first character.  To obtain an accurate reading, type at "
        "your normal speed."), page1);
    Label1->setWordWrap(true);
    Memo1 = new QPlainTextEdit(page1);
    Memo1->installEventFilter(this);
    page1Layout->addWidget(Label1);
    page1Layout->addWidget(Memo1);
    Notebook->addWidget(page1);
    auto* page2 = new QWidget(Notebook);
    auto* page2Layout = new QVBoxLayout(page2);
    Label2 = new QLabel(page2);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    page2Layout->addWidget(Label2);
    Notebook->addWidget(page2);

    OKBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), kCloseCaption, this);
    OKBtn->setAutoDefault(false);
    // Shows the remaining count during a test and is hidden otherwise.
    Panel1 = new QLabel(QStringLiteral("5"), this);
    QFont bold = Panel1->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 8);
    Panel1->setFont(bold);
    Panel1->setStyleSheet(QStringLiteral("color: blue;"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->hide();

    auto* side = new QVBoxLayout;
    side->addWidget(OKBtn);
    side->addWidget(Panel1);
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Notebook, 1);
    layout->addLayout(side);
    // Fixed at the layout's preferred size, but at least 420 by 200.
    setFixedSize(sizeHint().expandedTo(QSize(420, 200)));

    Timer1 = new QTimer(this);
    Timer1->setInterval(kTickMs);
    connect(Timer1, &QTimer::timeout, this, &TSpeedTestDlg::Timer1Timer);
    connect(OKBtn, &QPushButton::clicked, this, &TSpeedTestDlg::OKBtnClick);
    Notebook->setCurrentIndex(0);
    Memo1->setFocus();
}

bool TSpeedTestDlg::eventFilter(QObject* watched, QEvent* event) {
    // The key that starts a test types into the emptied memo and counts.
    if (watched == Memo1 && event->type() == QEvent::KeyPress && !Running()) StartTest();
    return QDialog::eventFilter(watched, event);
}

void TSpeedTestDlg::StartTest() {
    Memo1->clear();
    // countdown_ starts at kTestSeconds, and Timer1Timer takes one off on each tick.
    countdown_ = kTestSeconds;
    Panel1->setText(QString::number(countdown_));
    Panel1->show();
    OKBtn->setText(kCancelCaption);
    Timer1->start();
}

void TSpeedTestDlg::StopTest() {
    countdown_ = 0;
    Timer1->stop();
    Panel1->hide();
    OKBtn->setText(kCloseCaption);
}

void TSpeedTestDlg::Timer1Timer() {
    if (!Running()) return;
    --countdown_;
    Panel1->setText(QString::number(countdown_));
    // Only the tick that reaches zero beeps, stops the test and scores it.
    if (countdown_ > 0) return;
    desktop_.beep(kExclamationBeep);
    StopTest();
    // Counted as the program keeps the text: cp1252 bytes, a line break as CR LF.
    speed_ = static_cast<int>(MemoText(Memo1).text().size()) * kMinutePerTest;
    Label2->setText(FormatText(QStringLiteral("Your typing speed is about %d characters per minute"), {speed_}));
    Notebook->setCurrentIndex(1);
}

// While a test runs, the button cancels it: the memo is emptied and refocused, speed_ keeps its
// last value, and the next key starts a new test.
void TSpeedTestDlg::OKBtnClick() {
    if (!Running()) {
        accept();
        return;
    }
    StopTest();
    Memo1->clear();
    Memo1->setFocus();
}

void RunSpeedTest(int& cpm, Desktop& desktop, QWidget* parent) {
    TSpeedTestDlg dialog(desktop, cpm, parent);
    CenterForm(dialog);
    RunModal(dialog);
    // A Speed of 0, as from a test in which nothing was typed, leaves the caller's cpm unchanged.
    if (dialog.Speed() > 0) cpm = dialog.Speed();
}

} // namespace tv
