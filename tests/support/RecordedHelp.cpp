#include "tests/support/RecordedHelp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

namespace tv::test {

void PressHelpAndF1(QWidget& window, QAbstractButton* button) {
    if (button) button->click();
    // F1 is the window's own only while it is the active one, as when a user presses it.
    if (!window.isVisible()) window.show();
    window.activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!window.isActiveWindow() && waited.elapsed() < 3000) QApplication::processEvents();
    QWidget* focus = window.focusWidget();
    QTest::keyClick(focus ? focus : &window, Qt::Key_F1);
}

} // namespace tv::test
