#pragma once
// The tag dialogs and the script console as the main window opens them.
#include "input/TagDialogContext.h"

namespace tv {

class TMainForm;

// The editor font, the folders, the current dictionary, help, the exception box and the
// interpreter of the main window.
TagDialogContext MainWindowTagContext(TMainForm& form);

} // namespace tv
