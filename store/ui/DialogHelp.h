#pragma once
// Help in a window: its Help button and F1 anywhere in it ask the program's help for the
// window's help context. The context is the window's "helpContext" property, read at the time
// of the request, so a window whose pages have contexts of their own only sets the property.
#include <functional>

class QAbstractButton;
class QWidget;

namespace tv {

// Shows the help of a context number; in tv10 the main window's help, which goes through its
// topic map (HelpContextToTopic).
using HelpRequest = std::function<void(int context)>;

// Gives window (and button, when there is one) the context, and connects the button's click and
// F1 to request. An empty request, or the context 0 (no help), leaves both without effect.
void ConnectHelp(QWidget& window, QAbstractButton* button, int context, HelpRequest request);

} // namespace tv
