#pragma once
// A click that happens after the current event: a button is clicked through its own click();
// any other widget gets a left button press and release at its point (0,0). Nothing happens
// when the widget is gone by then.
class QWidget;

namespace tv {

void PostClick(QWidget* widget);

} // namespace tv
