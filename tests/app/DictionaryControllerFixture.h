/*
 * FakeDictionaryHost stands in for the main window: every window call the controller makes is
 * appended to calls, and plain fields let a test set what the controller sees, such as start-up
 * state, visibility, folders and the grid row. FakeProgressWindow writes into the same host, so
 * "progress shown" and "progress closed" interleave in order with the window calls. Its
 * processEvents runs the host's onProgressEvents hook, which lets a test act in the middle of a
 * load. DictionaryControllerTest builds a controller over the host, settings, scripted file
 * dialogs and scripted file steps, and adds helpers that print the dictionary, the tabs and the
 * boxes shown as short strings.
 */
#pragma once
// A main window for the dictionary-file tests, and a fixture with a temporary folder, scripted
// file dialogs and message boxes, and file steps that can fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DictionaryFileFixtures.h"
#include "app/DictionaryController.h"
#include "app/DictionaryHost.h"
#include "engine/Settings.h"
#include "platform/ScriptedFileDialogs.h"
#include "tests/support/RecordingDialogPresenter.h"

namespace tv::test {

class FakeDictionaryHost : public DictionaryHost {
public:
    // Tests set this to false to stand for start-up, where opens read headers only and failures
    // show no box.
    bool initialized = true;
    bool scriptRunning = false;
    bool visible = true;
    bool minimized = false;
    std::string configDir;
    std::string programDir = "/program/";
    int gridRow = 0;

    std::vector<std::string> calls;          // the window calls, in order
    std::vector<std::string> errors;         // messages of the exception box
    DictionaryCaptions captions;
    std::vector<std::string> historyMenu;
    std::vector<std::string> progressLabels;
    int progressWindows = 0;
    int waitCursors = 0;
    std::function<void()> onProgressEvents;  // runs when a progress window pumps events
    // Runs after "save settings" is recorded, so a test can act at that moment.
    std::function<void()> onSaveSettings;

    bool Initialized() const override { return initialized; }
    bool ScriptRunning() const override { return scriptRunning; }
    std::string ConfigDir() const override { return configDir; }
    std::string ProgramDir() const override { return programDir; }
    std::string CaptionBase() const override { return "Tavelkorn 10.14"; }
    bool MainWindowVisible() const override { return visible; }
    bool ApplicationMinimized() const override { return minimized; }
    void HideMainWindow() override { calls.push_back("hide"); }
    void ShowMainWindowAgain() override { calls.push_back("show"); }
    // Posted hides and shows are logged apart from direct ones, because tests count "post hide" to
    // see the window hidden during large loads.
    void PostShowHideMain(bool show) override { calls.push_back(show ? "post show" : "post hide"); }
    void ProcessEvents() override { calls.push_back("process events"); }
    // The counter returns to zero when pushes and pops balance.
    void PushWaitCursor() override { ++waitCursors; }
    void PopWaitCursor() override { --waitCursors; }
    void SetCaptions(const DictionaryCaptions& c) override { captions = c; }
    void SetHistoryMenu(const std::vector<std::string>& items) override { historyMenu = items; }
    // Defined after FakeProgressWindow, which must be a complete type for make_unique.
    std::unique_ptr<ProgressWindow> CreateProgressWindow() override;
    void ShowException(const std::exception& error) override { errors.emplace_back(error.what()); }
    void RefreshGrid(int index) override { calls.push_back("refresh " + std::to_string(index)); }
    int GridCurrentRow() const override { return gridRow; }
    void ClearKeywordBox() override { calls.push_back("clear keyword"); }
    void FocusKeywordBox() override {}
    void KeywordEditChange() override { calls.push_back("keyword change"); }
    void AttachTypingEngine() override {}
    void AutoReplaceSetOptions(uint16_t) override {}
    void AutoReplaceSetDictionary(const std::string& path) override { calls.push_back("engine " + path); }
    void SaveSettings() override {
        calls.push_back("save settings");
        if (onSaveSettings) onSaveSettings();
    }
    void EditPreferences(int page) override { calls.push_back("preferences " + std::to_string(page)); }

    // Only exact matches count, so "refresh 3" and "refresh -1" are different calls.
    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

class FakeProgressWindow : public ProgressWindow {
public:
    explicit FakeProgressWindow(FakeDictionaryHost& host) : host_(host) {}
    // Logged on destruction, so tests see when the controller lets go of the window.
    ~FakeProgressWindow() override { host_.calls.push_back("progress closed"); }
    void setRange(int, int) override {}
    void setPosition(int) override {}
    // Nothing is pumped; the only effect is the test's hook, which may call back into the
    // controller.
    void processEvents() override {
        if (host_.onProgressEvents) host_.onProgressEvents();
    }
    void SetLabel(const QString& text) override { host_.progressLabels.push_back(text.toStdString()); }
    void ShowProgress() override { host_.calls.push_back("progress shown"); }

private:
    // The host creates these windows and is a fixture member, so it outlives them.
    FakeDictionaryHost& host_;
};

inline std::unique_ptr<ProgressWindow> FakeDictionaryHost::CreateProgressWindow() {
    // The count goes up on every request, even when the window is never shown.
    ++progressWindows;
    return std::make_unique<FakeProgressWindow>(*this);
}

class DictionaryControllerTest : public ::testing::Test {
protected:
    TempDir dir;
    FakeDictionaryHost host;
    Settings settings;
    ScriptedFileDialogs dialogs;
    ScriptedFileSteps steps;
    RecordingDialogPresenter boxes;
    // The controller is declared last, so it is destroyed first, before the host, settings,
    // dialogs and steps it was built over.
    std::unique_ptr<DictionaryController> controller;

    DictionaryControllerTest() {
        // The trailing slash matters: the Open and New tests compare the dialog's initial folder
        // to this exact string.
        host.configDir = dir.path() + "/";
        controller = std::make_unique<DictionaryController>(host, settings, dialogs, steps);
    }

    std::string file(std::string_view name) const { return dir.file(name); }

    // A dictionary file with the given keywords, opened.
    void open(std::string_view name, std::initializer_list<std::string_view> keywords = {"a"}) {
        // An existing file is kept as it is, so reopening a name does not reset its entries. The
        // ASSERT ends only this helper, not the calling test.
        if (!fileExists(file(name))) writeDictionary(file(name), keywords);
        ASSERT_TRUE(controller->OpenDictionary(file(name))) << name;
    }

    // An entry command's change.
    void addEntry(std::string_view keyword) {
        auto item = std::make_unique<TDictionaryItem>();
        item->SetKeyword(keyword);
        item->SetText("text of " + std::string(keyword));
        // Add returns a negative index for a duplicate keyword, which fails here.
        ASSERT_GE(controller->Dictionary().Add(item), 0);
        // The change is marked by hand so that the controller treats the dictionary as unsaved.
        controller->SetModified(true);
    }

    std::string keywords() const {
        std::string out;
        for (int i = 0; i < controller->Dictionary().Count(); ++i) {
            // Keywords are joined in list order with '|', as in "a|a2"; an empty dictionary gives
            // "".
            out += (i ? "|" : "") + controller->Dictionary().GetKeyword(i);
        }
        return out;
    }

    // The tab texts by file name, the selected one in brackets.
    std::string tabs() const {
        std::string out;
        const TabStripModel& model = controller->Tabs();
        for (int i = 0; i < model.Count(); ++i) {
            // Only the file name is printed, so tabs from different folders can look alike, as in
            // "B.TPF [x.tpf]".
            const std::string name = ExtractFileName(model.Text(i));
            out += (i ? " " : "") + (i == model.Selected() ? "[" + name + "]" : name);
        }
        return out;
    }

    // The kinds of boxes shown so far: "save", "readonly", "open error", "link", or the text.
    std::vector<std::string> boxKinds() const {
        std::vector<std::string> kinds;
        for (const QString& text : boxes.shownTexts()) {
            // The prefixes are tried in order. Text that matches none is kept as it is, so an
            // unexpected box shows up in a failure message.
            if (text.startsWith("The dictionary '")) kinds.push_back("save");
            else if (text.startsWith("The file \"")) kinds.push_back("readonly");
            else if (text.contains(" could not be opened.")) kinds.push_back("open error");
            else if (text.startsWith("Unable to open link")) kinds.push_back("link");
            else kinds.push_back(text.toStdString());
        }
        return kinds;
    }
};

} // namespace tv::test
