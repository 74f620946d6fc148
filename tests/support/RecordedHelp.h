#pragma once
// Help as a window asks for it: a request that records the contexts, and the user's two ways to
// ask (the Help button, and F1 where the focus is, which must find the window's own help).
#include <vector>

#include "store/ui/DialogHelp.h"

class QAbstractButton;
class QWidget;

namespace tv::test {

struct RecordedHelp {
    std::vector<int> contexts;
    HelpRequest request() {
        return [this](int context) { contexts.push_back(context); };
    }
};

// Clicks button (when given), then presses F1 in window's focus widget (the window itself when
// nothing in it has the focus), the window shown and made the active one first.
void PressHelpAndF1(QWidget& window, QAbstractButton* button);

} // namespace tv::test
