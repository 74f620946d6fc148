#pragma once
// The seam between the programs and the file dialogs: the caller describes an open or save
// dialog (title, filters, initial folder and name), the implementation shows it modally and
// returns the chosen path, or nothing when it was cancelled. The Qt implementation draws the
// dialog; tests install a scripted one.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <optional>

namespace tv {

struct FileDialogRequest {
    enum class Kind : uint8_t {
        Open,   // an existing file must be chosen
        Save,   // any name in an existing folder
    };
    Kind kind = Kind::Open;
    QString title;
    // Each "Description (*.ext *.EXT)"; give both cases, the file system tells them apart.
    QStringList filters;
    int filterIndex = 0;             // the filter chosen at first
    QString defaultSuffix;           // added to a name given without an extension ("TPF")
    QString initialFolder;           // empty: the dialog's own choice
    QString fileName;                // the name offered at first; empty for none
    bool confirmOverwrite = true;    // save: ask before an existing file is replaced
    QPointer<QWidget> owner;         // the window the dialog belongs to; may be null
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Shows the dialog and returns when it closed: the full path chosen, or none.
    virtual std::optional<QString> run(const FileDialogRequest& request) = 0;
};

// The installed file dialogs (InstalledService<FileDialogs>), else the Qt ones.
FileDialogs& CurrentFileDialogs();

} // namespace tv
