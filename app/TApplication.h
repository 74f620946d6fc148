#pragma once
// The application object of tv10: every exception that leaves an event handler ends here and is
// shown (by the main window once it exists), never ending the program; the silent abort of a
// cancelled command is not shown.
#include <QApplication>
#include <QString>

namespace tv {

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The application's title, the caption of its exception box: "Tavelkorn 10" at start; the main
// window's caption updates change it.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// The application's standard exception box: the message under the application's title.
void ShowExceptionBox(const QString& message);

// Routes an exception's message to the main window's handler, or to the box without one.
void HandleApplicationException(const QString& message);

} // namespace tv
