/*
 * Puts the dialog behind the progress window interface: the owner calls setRange and setPosition
 * as the work goes on, and processEvents so the bar repaints meanwhile.
 */
#include "dialogs/TProgressForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace tv {

TProgressForm::TProgressForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ProgressBar(new QProgressBar(this)),
      Label1(new QLabel(this)) {
    setObjectName("ProgressForm");
    setWindowTitle("Tavelkorn");
    setModal(false);
    setCursor(Qt::WaitCursor);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setTextVisible(false);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ProgressBar);
    layout->addWidget(Label1, 1);
    setFixedSize(320, 90);
}

void TProgressForm::setRange(int minimum, int maximum) { ProgressBar->setRange(minimum, maximum); }

void TProgressForm::setPosition(int position) { ProgressBar->setValue(position); }

// Runs the pending events once, so the bar and label can repaint during work that otherwise blocks
// the event loop.
void TProgressForm::processEvents() { QCoreApplication::processEvents(); }

void TProgressForm::SetLabel(const QString& text) { Label1->setText(text); }

void TProgressForm::ShowProgress() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centres on the whole primary screen: a 1920 by 1080 screen at 0,0 puts the fixed 320 by
        // 90 window at 800,495. Without a primary screen the window shows where it is.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    show();
}

void TProgressForm::closeEvent(QCloseEvent* event) { event->ignore(); }

} // namespace tv
