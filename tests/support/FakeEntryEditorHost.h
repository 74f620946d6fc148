#pragma once
// The entry editor's host for tests: a suggestion window that is on or off and records each
// switch, a fixed clock and locale for the date captions, the tag dialogs and recorder a
// test gives it (none by default), and the help contexts asked for.
#include <QFont>
#include <QLocale>
#include <vector>

#include "dialogs/EntryEditorHost.h"
#include "platform/FakeClock.h"
#include "store/core/KeyboardLayout.h"

namespace tv::test {

class FakeEntryEditorHost : public EntryEditorHost {
public:
    bool suggestionWindowActive() const override { return suggestionsActive; }
    void setSuggestionsEnabled(bool enabled) override {
        suggestionSwitches.push_back(enabled);
        suggestionsActive = enabled;
    }
    QFont editorFont() const override { return font; }
    MacroTagContext tagContext() const override { return MacroTagContext{clock, locale, &usKeyboardLayout()}; }
    TagDialogs* tagDialogs() override { return dialogs; }
    KeystrokeRecorder* recorder() override { return keystrokeRecorder; }
    void HelpContext(int context) override { helpContexts.push_back(context); }

    bool suggestionsActive = false;
    std::vector<bool> suggestionSwitches;
    QFont font;
    mutable FakeClock clock;   // 2024-01-02 03:04:05 UTC
    QLocale locale{QLocale::English, QLocale::UnitedStates};
    TagDialogs* dialogs = nullptr;
    KeystrokeRecorder* keystrokeRecorder = nullptr;
    std::vector<int> helpContexts;
};

} // namespace tv::test
