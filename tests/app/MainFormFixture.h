#pragma once
// The main window on the simulated platform: a program folder and a configuration folder of
// their own, the simulated hook library, a fake desktop and clock, recorded boxes and launches,
// and a window whose later steps report that they ran.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MainWindowActivation.h"
#include "app/MainWindowEngine.h"
#include "app/MainWindowEngineSide.h"
#include "app/MainWindowFileShortcuts.h"
#include "app/MainWindowHookSink.h"
#include "app/MainWindowSettingsView.h"
#include "app/MainWindowShortcutKeys.h"
#include "app/MainWindowStatistics.h"
#include "app/MainWindowTyping.h"
#include "app/TApplication.h"
#include "app/TDictionaryTabBar.h"
#include "app/TMainForm.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "platform/InstalledService.h"
#include "platform/Registry.h"
#include "platform/RecordingLauncher.h"
#include "platform/ScriptedFileDialogs.h"
#include "platform/SimHookBackend.h"
#include "platform/SimWorld.h"
#include "platform/TrayIcon.h"
#include "tests/app/DictionaryFileFixtures.h"
#include "tests/app/RealTcl.h"
#include "tests/support/RecordingDialogPresenter.h"
#include "tests/support/TempDir.h"

namespace tv::test {

// Records the later steps as they run, with the window's state at that moment.
class RecordingMainForm : public TMainForm {
public:
    using TMainForm::TMainForm;

    std::vector<std::string> steps;
    int engineCalls = 0;
    bool idleDuringCreate = true;   // the typing phase said idle during a create step
    std::function<void()> duringStartupScripts;   // runs where the start-up scripts run
    bool realTcl = false;   // the real interpreter is created where the scripts run
    using TMainForm::RunOnTransferDoneScript;

protected:
    void note(std::string step) {
        if (!Initialized() && TypingPhase() != 0) idleDuringCreate = false;
        steps.push_back(std::move(step));
    }
    void RegisterEntryClipboardFormat() override { note("clipboard format"); }
    void InstallApplicationHandlers() override { note("application handlers"); }
    void InstallDeactivateHandler() override { note("deactivate handler"); }
    void StartCommandServer(uint16_t port) override { note("listen " + std::to_string(port)); }
    void CreateTclInterface() override {
        note("tcl");
        if (duringStartupScripts) duringStartupScripts();
        if (realTcl) TMainForm::CreateTclInterface();
    }
    void ShowStartupSplash() override {
        note("splash");
        TMainForm::ShowStartupSplash();
    }
    void MakeDictionaryCurrent() override {
        note("current dictionary");
        TMainForm::MakeDictionaryCurrent();
    }
    void ReopenTabs() override {
        note("tabs");
        TMainForm::ReopenTabs();
    }
    void ReadHistory() override {
        note("history");
        TMainForm::ReadHistory();
    }
    void AutoReplaceSetOptions(uint16_t) override { ++engineCalls; }
    void AutoReplaceSetDictionary(const std::string&) override { ++engineCalls; }
    void AttachTypingEngine() override { ++engineCalls; }
};

// Counts the window's Closed signals.
class ClosedCounter {
public:
    explicit ClosedCounter(TMainForm* form) {
        QObject::connect(form, &TMainForm::Closed, [this] { ++count_; });
    }
    int count() const { return count_; }

private:
    int count_ = 0;
};

class MainFormTest : public ::testing::Test {
protected:
    TempDir programFolder;
    TempDir configFolder;
    std::string programDir = programFolder.path() + "/";
    std::string configDir = configFolder.path() + "/";
    SimWorld world;
    FakeClock clock;
    SimHookBackend hooks{world, clock};
    FakeDesktop desktop{world};
    InstalledService<HookLibrary> installedHooks{hooks};
    InstalledService<Desktop> installedDesktop{desktop};
    TrayIcon tray;
    RecordingLauncher launcher;
    ScriptedFileDialogs fileDialogs;   // unscripted dialogs are cancelled
    RecordingDialogPresenter boxes;
    Registry registry{configFolder.file("registry.ini")};
    std::unique_ptr<RecordingMainForm> form;
    bool realTcl = false;

    // The forms created from now on get the real interpreter.
    void withRealTcl() {
        realTcl = true;
        useRealTcl(programFolder.path());
    }

    std::string ini() const { return configFolder.file("Tavelkrn.ini"); }

    // A dictionary file in the configuration folder with these keywords; its path.
    std::string dictionary(const std::string& name, std::initializer_list<std::string_view> keywords) {
        const std::string path = configFolder.file(name);
        writeDictionary(path, keywords);
        return path;
    }
    // One line a path, as the program writes the list.
    void writeList(const std::string& name, const std::vector<std::string>& paths) {
        std::string text;
        for (const std::string& p : paths) text += p + "\r\n";
        writeFile(configFolder.file(name), text);
    }
    // A start with one tab to reopen, so that neither the Open dialog nor Untitled.tpf comes in.
    void oneTab() { writeList("PAGES.CFG", {dictionary("main.tpf", {"alpha", "beta"})}); }

    RecordingMainForm& create(std::vector<std::string> arguments = {}) {
        SetApplicationTitle(QStringLiteral("Tavelkorn 10"));   // as the program block starts
        TMainFormServices services;
        services.hooks = &hooks;
        services.desktop = &desktop;
        services.clock = &clock;
        services.tray = &tray;
        services.arguments = std::move(arguments);
        services.programDir = programDir;
        services.defaultConfigDir = configDir;
        services.fileDialogs = &fileDialogs;
        services.registry = &registry;
        form = std::make_unique<RecordingMainForm>(std::move(services));
        form->realTcl = realTcl;
        return *form;
    }

    // Created and started; the start is expected to go on.
    RecordingMainForm& start(std::vector<std::string> arguments = {}) {
        create(std::move(arguments));
        EXPECT_EQ(form->Start(), 0);
        return *form;
    }

    // Lets the posted messages run.
    static void pump() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

    // The calls the window made to the hook library whose names start with one of these.
    std::vector<std::string> hookCalls(std::initializer_list<std::string_view> names) const {
        std::vector<std::string> calls;
        for (const std::string& call : hooks.callLog()) {
            for (std::string_view name : names) {
                if (call.rfind(name, 0) == 0) calls.push_back(call);
            }
        }
        return calls;
    }
};

} // namespace tv::test
