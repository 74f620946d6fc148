#pragma once
// What the entry editor needs of the main window: the suggestion window, the editor font, the
// context for the date captions of the tag menu, the tag dialogs and the recorder (either may
// be missing: their commands then stand disabled), and help.
#include <QFont>

#include "engine/MacroTagConverter.h"

namespace tv {

class KeystrokeRecorder;
class TagDialogs;

class EntryEditorHost {
public:
    virtual ~EntryEditorHost() = default;

    // The suggestion window exists and is switched on.
    virtual bool suggestionWindowActive() const = 0;
    virtual void setSuggestionsEnabled(bool enabled) = 0;
    virtual QFont editorFont() const = 0;
    // Dates and times as the typing gives them.
    virtual MacroTagContext tagContext() const = 0;
    virtual TagDialogs* tagDialogs() = 0;
    virtual KeystrokeRecorder* recorder() = 0;
    // The main window's help for a context number (the editor's and its shortcut dialog's).
    virtual void HelpContext(int context) = 0;
};

} // namespace tv
