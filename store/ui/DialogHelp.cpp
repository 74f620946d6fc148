/*
 * Stores the help context as a property on the window and the button. A button click and an F1
 * shortcut both go to one lambda, which reads the window's property at the moment of the request.
 */
#include "store/ui/DialogHelp.h"

#include <QAbstractButton>
#include <QShortcut>
#include <QWidget>

namespace tv {

void ConnectHelp(QWidget& window, QAbstractButton* button, int context, HelpRequest request) {
    window.setProperty("helpContext", context);
    if (button) button->setProperty("helpContext", context);
    auto ask = [&window, request = std::move(request)] {
        const int current = window.property("helpContext").toInt();
        if (request && current != 0) request(current);
    };
    if (button) QObject::connect(button, &QAbstractButton::clicked, &window, ask);
    // The shortcut's parent is the window, and the window is also the context of both connections.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    QObject::connect(f1, &QShortcut::activated, &window, ask);
}

} // namespace tv
