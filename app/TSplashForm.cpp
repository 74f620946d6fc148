/*
 * Shows a modeless splash window with two large centred labels. Run keeps it on screen for
 * kShowMs, pumping events and extending the caption once per kStepMs.
 */
#include "app/TSplashForm.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/Clock.h"
#include "store/ui/OverrideCursorGuard.h"
#include "store/ui/WindowPlacement.h"

namespace tv {
namespace {

QLabel* boldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 6);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(boldLabel(QStringLiteral("Tavelkorn for Windows"), this));
    layout->addWidget(boldLabel(QStringLiteral("Version 10.14"), this));
    setWindowTitle(QStringLiteral("Initializing Tavelkorn . . ."));
    resize(360, 140);
}

QString TSplashForm::Run(Clock& clock) {
    TSplashForm splash;
    CenterForm(splash);
    OverrideCursorGuard hourglass(crHourGlass);
    splash.show();
    const uint32_t start = clock.tickCount();
    // If each sleepMs advances the clock by exactly kStepMs, the loop runs at elapsed 0, 500,
    // 1000, 1500, 2000 and 2500 ms. That is six passes, so six " ." are appended and the returned
    // caption ends with them.
    while (elapsedTicks(start, clock.tickCount()) < kShowMs) {
        QApplication::processEvents();
        clock.sleepMs(kStepMs);
        splash.setWindowTitle(splash.windowTitle() + QStringLiteral(" ."));
    }
    return splash.windowTitle();
}

} // namespace tv
