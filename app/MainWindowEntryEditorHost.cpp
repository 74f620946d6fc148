/*
 * Gives the dictionary editor its host over the main window: the suggestion window's state, the
 * editor font, a macro-tag context, tag dialogs, keystroke recording and help. MakeEntryEditor
 * builds that editor together with its host.
 */
#include "app/MainWindowEntryEditorHost.h"

#include <QPlainTextEdit>

#include "app/MainWindowEngine.h"
#include "app/TAssistantForm.h"
#include "app/TMainForm.h"
#include "dialogs/DictionaryEditor.h"

namespace tv {
namespace {

class MainWindowEntryEditor : public EntryEditor {
public:
    // host_ is declared before editor_, so it is built first and editor_ gets a finished host.
    explicit MainWindowEntryEditor(TMainForm& form) : host_(form), editor_(host_) {}

    bool EditDictionaryItem(TDictionaryItem& item, TEntryEditMode mode, const std::string& title) override {
        return editor_.EditDictionaryItem(item, mode, title);
    }

private:
    MainWindowEntryEditorHost host_;
    DictionaryEditor editor_;
};

} // namespace

bool MainWindowEntryEditorHost::suggestionWindowActive() const {
    const TAssistantForm* suggestions = form_.AutoReplace().SuggestionWindow();
    // False while no suggestion window has been made.
    return suggestions && suggestions->Active();
}

void MainWindowEntryEditorHost::setSuggestionsEnabled(bool enabled) { form_.AutoReplace().SetSuggestionsEnabled(enabled); }

// The main window's Text to Type box carries the editor font of the settings.
QFont MainWindowEntryEditorHost::editorFont() const { return form_.Memo1->font(); }

MacroTagContext MainWindowEntryEditorHost::tagContext() const {
    // A new context with the current locale for each call.
    return MacroTagContext{form_.ClockService(), QLocale(), nullptr};
}

void MainWindowEntryEditorHost::HelpContext(int context) { form_.HelpContext(context); }

std::unique_ptr<EntryEditor> MakeEntryEditor(TMainForm& form) { return std::make_unique<MainWindowEntryEditor>(form); }

} // namespace tv
