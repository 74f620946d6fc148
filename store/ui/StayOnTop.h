#pragma once
// Puts a window above all normal windows, or back among them. Changing the flag hides a window
// in Qt: a visible one is shown again without taking the focus.
class QWidget;

namespace tv {

void SetStayOnTop(QWidget& window, bool onTop);

} // namespace tv
