/*
 * Turns a FileDialogRequest into a modal, non-native QFileDialog and returns the first chosen
 * path. It also hands out the active FileDialogs: an installed one when present, else one Qt
 * instance created on first use.
 */
#include "platform/QtFileDialogs.h"

#include <QFileDialog>

#include "platform/InstalledService.h"

namespace tv {

std::optional<QString> QtFileDialogs::run(const FileDialogRequest& request) {
    QFileDialog dialog(request.owner, request.title, request.initialFolder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool save = request.kind == FileDialogRequest::Kind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts any name, including a file that does not exist yet, while opening requires an
    // existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.filters.isEmpty()) {
        dialog.setNameFilters(request.filters);
        // An out-of-range filterIndex, e.g. 3 with two filters, is ignored and Qt's default filter
        // stays selected.
        if (request.filterIndex >= 0 && request.filterIndex < request.filters.size()) {
            dialog.selectNameFilter(request.filters.at(request.filterIndex));
        }
    }
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog with no selected file still counts as cancelled.
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.first();
}

FileDialogs& CurrentFileDialogs() {
    // The installed service is checked on every call, so a test can install dialogs without
    // changing callers.
    if (FileDialogs* installed = InstalledService<FileDialogs>::get()) return *installed;
    static QtFileDialogs qtDialogs;
    return qtDialogs;
}

} // namespace tv
