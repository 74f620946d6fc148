/*
 * Shows the dialog application-modal and runs a nested event loop until the dialog emits finished
 * or is destroyed. Afterwards it restores the modality the dialog had before and drops both
 * connections.
 */
#include "store/ui/ModalRun.h"

#include <QDialog>
#include <QEventLoop>
#include <QPointer>

namespace tv {

int RunModal(QDialog& dialog) {
    // The guard turns null if the dialog is destroyed during the loop, so the cleanup below only
    // touches a dialog that still exists.
    QPointer<QDialog> guard(&dialog);
    const Qt::WindowModality before = dialog.windowModality();
    dialog.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    int result = QDialog::Rejected;
    const auto connection = QObject::connect(&dialog, &QDialog::finished, &loop, [&](int code) {
        result = code;
        loop.quit();
    });
    // A dialog destroyed while it runs ends the loop as rejected.
    const auto destroyed = QObject::connect(&dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    dialog.show();
    loop.exec(QEventLoop::DialogExec);
    if (guard) {
        QObject::disconnect(connection);
        QObject::disconnect(destroyed);
        dialog.setWindowModality(before);
    }
    return result;
}

} // namespace tv
