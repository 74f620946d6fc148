#pragma once
// The entry editor's host over the main window, and the entry editor that tv10 uses.
#include <memory>

#include "app/MainWindowKeystrokeRecorder.h"
#include "app/MainWindowTagDialogs.h"
#include "dialogs/EntryEditor.h"
#include "dialogs/EntryEditorHost.h"
#include "input/InputTagDialogs.h"

namespace tv {

class TMainForm;

class MainWindowEntryEditorHost : public EntryEditorHost {
public:
    explicit MainWindowEntryEditorHost(TMainForm& form)
        : form_(form), recorder_(form), tagDialogs_([&form] { return MainWindowTagContext(form); }) {}

    bool suggestionWindowActive() const override;
    void setSuggestionsEnabled(bool enabled) override;
    QFont editorFont() const override;
    MacroTagContext tagContext() const override;
    TagDialogs* tagDialogs() override { return &tagDialogs_; }
    KeystrokeRecorder* recorder() override { return &recorder_; }
    void HelpContext(int context) override;

private:
    TMainForm& form_;
    MainWindowKeystrokeRecorder recorder_;
    InputTagDialogs tagDialogs_;
};

// DictionaryEditor over the main window; the editor owns its host.
std::unique_ptr<EntryEditor> MakeEntryEditor(TMainForm& form);

} // namespace tv
