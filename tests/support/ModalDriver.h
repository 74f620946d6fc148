#pragma once
// Drives real modal windows in widget tests: the action runs from the event loop once a modal
// window with the given title shows and is active (so its focus has settled). When none shows in time the test fails and every modal
// window is closed, so a test never blocks.
//
//   tv::test::whenModalShows("Select Shortcut Key", [](QWidget* w) { ... click something ... });
//   dialog.exec();
#include <QString>
#include <functional>

class QWidget;

namespace tv::test {

void whenModalShows(const QString& title, std::function<void(QWidget* window)> action, int timeoutMs = 5000);

// Closes a modal window as its title bar would (QDialog::reject for dialogs).
void closeWindow(QWidget* window);

} // namespace tv::test
