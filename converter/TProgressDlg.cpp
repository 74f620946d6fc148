/*
 * Shows two centred plain-text lines while a run works. SetLine1 displays its text at once, while
 * SetLine2 stores its text in line2_. refresh is the one place that copies line2_ to the label,
 * processes pending events and restarts the throttle timer.
 */
#include "converter/TProgressDlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace tv {

TProgressDlg::TProgressDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Tavelkorn File Conversion Status"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::NoFrame);
    auto* lines = new QVBoxLayout(panel);
    Msg1 = new QLabel(panel);
    Msg2 = new QLabel(panel);
    for (QLabel* label : {Msg1, Msg2}) {
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        lines->addWidget(label);
    }
    layout->addWidget(panel);
    setFixedSize(420, 110);
}

void TProgressDlg::SetLine1(const QString& text) {
    Msg1->setText(text);
    refresh();
}

void TProgressDlg::SetLine2(const QString& text) {
    line2_ = text;
    if (!sinceRefresh_.isValid() || sinceRefresh_.elapsed() >= kRefreshMs) refresh();
}

// Does not restart the timer, so the next SetLine2 still follows the previous timing.
void TProgressDlg::ClearLines() {
    line2_.clear();
    Msg1->clear();
    Msg2->clear();
}

void TProgressDlg::refresh() {
    Msg2->setText(line2_);
    // Input and posted events queued meanwhile are also handled inside this call, while the run is
    // in progress.
    QCoreApplication::processEvents();
    sinceRefresh_.restart();
}

void TProgressDlg::closeEvent(QCloseEvent* event) { event->ignore(); }

} // namespace tv
