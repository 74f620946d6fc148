/*
 * Holds the application title in a function-local static, builds the standard error box as a
 * request for the current dialog presenter, and wraps every event dispatch in notify. An exception
 * that leaves a handler becomes a message shown by the main form when it exists, otherwise by the
 * box, and the event loop carries on.
 */
#include "app/TApplication.h"

#include <exception>

#include "app/TMainForm.h"
#include "platform/DialogPresenter.h"
#include "store/core/Exceptions.h"
#include "store/ui/TDialogComponent.h"

namespace tv {
namespace {

// A function-local static is built on first use, so the title is ready even when asked for during
// static initialisation.
QString& title() {
    static QString applicationTitle = QStringLiteral("Tavelkorn 10");
    return applicationTitle;
}

} // namespace

QString ApplicationTitle() { return title(); }
void SetApplicationTitle(const QString& newTitle) { title() = newTitle; }

void ShowExceptionBox(const QString& message) {
    DialogRequest request;
    request.kind = DialogRequest::Kind::Message;
    QString text = message;
    // Turns CR LF into a single newline so each one is one line break.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    request.text = text;
    request.caption = ApplicationTitle();
    request.msgType = mtError;
    request.buttons = {mbOK};
    request.defaultButton = mbOK;
    request.position = poScreenCenter;
    CurrentDialogPresenter().present(request);
}

void HandleApplicationException(const QString& message) {
    if (MainForm) {
        MainForm->AppException(message);
    } else {
        ShowExceptionBox(message);
    }
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort&) {
        // A command stopped on purpose (Cancel on a question): nothing to show.
    } catch (const std::exception& e) {
        HandleApplicationException(QString::fromStdString(e.what()));
    } catch (...) {
        HandleApplicationException(QStringLiteral("Unknown exception"));
    }
    // Only reached after a caught exception: the event counts as not handled.
    return false;
}

} // namespace tv
