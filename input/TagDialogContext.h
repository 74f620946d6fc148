#pragma once
// What the tag dialogs and the script console take from the program that opens them.
#include <QFont>
#include <QString>
#include <functional>
#include <string>

#include "store/ui/DialogHelp.h"

namespace tv {

class TTclInterface;

struct TagDialogContext {
    QFont editorFont;                        // the script box's font
    std::string configDir;                   // with a trailing '/'
    std::string currentFile;                 // the current dictionary
    HelpRequest help;                        // may be empty
    std::function<void(const QString&)> showError;   // the application's exception box; may be empty
    TTclInterface* tcl = nullptr;            // null: every script fails
};

} // namespace tv
