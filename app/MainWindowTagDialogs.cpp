/*
 * Builds the context the tag dialogs and the script console are opened with, from the main
 * window's editor font, folder, interpreter, help and exception box.
 */
#include "app/MainWindowTagDialogs.h"

#include <QPlainTextEdit>

#include "app/TApplication.h"
#include "app/TMainForm.h"
#include "scripting/TTclInterface.h"

namespace tv {

TagDialogContext MainWindowTagContext(TMainForm& form) {
    TagDialogContext context;
    context.editorFont = form.Memo1->font();
    context.configDir = form.ConfigDir();
    context.tcl = form.Tcl();
    // Without an interpreter the current file stays at its default.
    if (context.tcl) context.currentFile = context.tcl->Window().CurrentFile();
    // The lambda keeps a reference to form, so the form must outlive any use of the context's
    // help.
    context.help = [&form](int helpContext) { form.HelpContext(helpContext); };
    context.showError = [](const QString& message) { HandleApplicationException(message); };
    return context;
}

} // namespace tv
