/*
 * RecordingTarget stands in for the Preferences dialog's target. values() hands out its own
 * Settings by reference, so the dialog reads and edits them in place. Each setter logs "Name
 * value" into calls and then stores the value, so a test can check both the order of calls and the
 * final settings. ScriptedPickers answers colour and font requests from queues the test fills, and
 * logs the starting value and the owner's visibility for each request.
 */
#pragma once
// Fakes around the Preferences dialog: a target that records the calls with effects, and colour
// and font pickers answered from a script that note how they were called.
#include <QColor>
#include <QFont>
#include <QWidget>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/ColourFontPickers.h"
#include "dialogs/PreferencesTarget.h"
#include "platform/InstalledService.h"

namespace tv::test {

class RecordingTarget : public PreferencesTarget {
public:
    Settings settings = DefaultSettings({9, "Sans", false}, {10, "Serif", true});
    std::vector<std::string> calls;
    std::string dictionaryPath;
    // Consumed front first by ChooseLinkFile, one answer per call; once it is empty, every further
    // call answers nullopt.
    std::deque<std::optional<std::string>> linkFiles;   // the Open dialog's answers
    std::vector<int> helpContexts;

    Settings& values() override { return settings; }
    void SetHotKey(TShortCut shortcut) override {
        note("SetHotKey", shortcut);
        settings.hotKey = shortcut;
    }
    void SetClipboardCommand(TShortCut shortcut) override {
        note("SetClipboardCommand", shortcut);
        settings.clipboardCommand = shortcut;
    }
    void SetPauseDelay(int ms) override {
        note("SetPauseDelay", ms);
        settings.pause = ms;
    }
    void SetKeystrokeInterval(int n) override {
        note("SetKeystrokeInterval", n);
        settings.pauseKeystrokeInterval = n;
    }
    // Logged only; settings is left unchanged.
    void EnableSafeMode(bool on) override { note("EnableSafeMode", on); }
    void SetBackgroundColor(int32_t colour) override {
        note("SetBackgroundColor", colour);
        settings.backgroundColor = colour;
    }
    void SetEditorFont(const FontSpec& font) override {
        // Only the size goes into the log; a test that needs the face or other fields reads
        // settings.editorFont instead.
        note("SetEditorFont", font.size);
        settings.editorFont = font;
    }
    void SetGridFont(const FontSpec& font) override {
        note("SetGridFont", font.size);
        settings.gridFont = font;
    }
    void SetSuggestionFont(const FontSpec& font) override {
        note("SetSuggestionFont", font.size);
        settings.suggestionFont = font;
    }
    void SetFileShortcuts(const std::vector<FileShortcut>& shortcuts) override {
        note("SetFileShortcuts", static_cast<int>(shortcuts.size()));
        settings.fileShortcuts = shortcuts;
    }
    void SetLinkedDictionaries(const std::vector<std::string>& paths) override {
        note("SetLinkedDictionaries", static_cast<int>(paths.size()));
        settings.linkedDictionaries = paths;
    }
    std::string currentDictionaryPath() const override { return dictionaryPath; }
    std::optional<std::string> ChooseLinkFile() override {
        // Logged by name alone, with no value, so calls and callNames hold the same entry for it.
        calls.push_back("ChooseLinkFile");
        if (linkFiles.empty()) return std::nullopt;
        auto answer = linkFiles.front();
        linkFiles.pop_front();
        return answer;
    }
    // Kept apart from calls, so help requests never change the call order a test compares.
    void HelpContext(int context) override { helpContexts.push_back(context); }

    // The names of the calls alone.
    std::vector<std::string> callNames() const {
        std::vector<std::string> names;
        // Cuts each entry at its first blank, so "SetPauseDelay 250" gives "SetPauseDelay". A
        // name-only entry such as "ChooseLinkFile" has no blank, so find returns npos and substr
        // keeps the whole entry.
        for (const std::string& call : calls) names.push_back(call.substr(0, call.find(' ')));
        return names;
    }

private:
    void note(const char* name, int value) { calls.push_back(std::string(name) + " " + std::to_string(value)); }
};

class ScriptedPickers : public ColourFontPickers {
public:
    std::deque<std::optional<QColor>> colours;
    std::deque<std::optional<QFont>> fonts;
    std::vector<QColor> colourStarts;
    std::vector<QFont> fontStarts;
    std::vector<bool> ownerVisible;   // was the dialog that asked shown while the picker was up

    std::optional<QColor> pickColour(const QColor& initial, QWidget* owner) override {
        colourStarts.push_back(initial);
        // Shared by both pickers, so it holds one entry per request of either kind, in call order;
        // a null owner counts as not shown.
        ownerVisible.push_back(owner && owner->isVisible());
        return take(colours);
    }
    std::optional<QFont> pickFont(const QFont& initial, QWidget* owner) override {
        fontStarts.push_back(initial);
        ownerVisible.push_back(owner && owner->isVisible());
        return take(fonts);
    }

private:
    template <class T>
    static std::optional<T> take(std::deque<std::optional<T>>& script) {
        // An exhausted script answers nullopt, exactly as a queued nullopt would.
        if (script.empty()) return std::nullopt;
        auto answer = script.front();
        script.pop_front();
        return answer;
    }
    // Declared last, so it is built from *this after the queues and logs exist, and its destructor
    // runs before theirs.
    InstalledService<ColourFontPickers> installed_{*this};
};

} // namespace tv::test
