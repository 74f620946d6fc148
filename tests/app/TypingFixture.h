#pragma once
// The main window with its engine, hint box and suggestion window on the simulated platform: a
// dictionary holding btw ("by the way", with a shortcut), a simulated target program that has the
// focus, the simulated keyboard layer, a fake desktop and clock and a clipboard in memory.
// Timer1 is stepped by hand (finish() runs it to the end of the transfer).
#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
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
#include "app/TMainForm.h"
#include "engine/TypingDriver.h"
#include "platform/FakeClock.h"
#include "platform/FakeDesktop.h"
#include "platform/FileDialogs.h"
#include "platform/InstalledService.h"
#include "platform/MemoryClipboard.h"
#include "platform/Registry.h"
#include "platform/SimHookBackend.h"
#include "platform/SimWorld.h"
#include "store/core/KeyNames.h"
#include "store/ui/MemoText.h"
#include "tests/app/DictionaryFileFixtures.h"
#include "tests/app/RealTcl.h"
#include "tests/support/RecordingDialogPresenter.h"
#include "tests/support/TempDir.h"

namespace tv::test {

constexpr WindowId kTarget = 100;
constexpr uint32_t kTargetProcess = 4242;
constexpr TShortCut kF10 = 121;
constexpr TShortCut kEntryShortcut = scCtrl | scShift | 'B';
constexpr TShortCut kFileShortcut = scCtrl | scShift | 'F';

// Records the seams of later parts that a transfer reaches.
class TypingMainForm : public TMainForm {
public:
    using TMainForm::TMainForm;

    std::vector<std::pair<uint16_t, bool>> fileShortcutsRun;
    int transfersDone = 0;   // the onTransferDone step of the engine
    int inputSessions = 0;
    QWidget* inputMemo = nullptr;   // the memo of an input session
    bool realSessions = false;      // the review window instead of the count and inputMemo
    int startTypings = 0;           // 0x4CB handled
    uint8_t hookStateAtStartTyping = 0;
    WindowId focusAtStartTyping = 0;
    std::function<void()> scriptConsole;   // stands in for the script console when set

    void ShowScriptConsole() override {
        if (scriptConsole) scriptConsole();
        else TMainForm::ShowScriptConsole();
    }

protected:
    QWidget* InputFieldMemoWidget() override {
        return realSessions ? TMainForm::InputFieldMemoWidget() : inputMemo;
    }
    void WMRunFileShortcut(uint16_t shortcut, bool fromMenu) override { fileShortcutsRun.emplace_back(shortcut, fromMenu); }
    void RunOnTransferDoneScript() override { ++transfersDone; }
    void StartInputSession() override {
        ++inputSessions;
        if (realSessions) TMainForm::StartInputSession();
    }
    void WMStartTyping() override {
        ++startTypings;
        hookStateAtStartTyping = Hooks().GetFSMState();
        focusAtStartTyping = DesktopService().focusWindow();
        TMainForm::WMStartTyping();
    }
};

// File dialogs that run a test's code while they are open, then cancel.
class HookedFileDialogs : public FileDialogs {
public:
    std::optional<QString> run(const FileDialogRequest&) override {
        if (whileOpen) whileOpen();
        return std::nullopt;
    }
    std::function<void()> whileOpen;
};

class TypingTest : public ::testing::Test {
protected:
    TempDir programFolder;
    TempDir configFolder;
    Registry registry{configFolder.file("registry.ini")};
    SimWorld world;
    FakeClock clock;
    SimHookBackend hooks{world, clock};
    FakeDesktop desktop{world};
    InstalledService<HookLibrary> installedHooks{hooks};
    InstalledService<Desktop> installedDesktop{desktop};
    HookedFileDialogs fileDialogs;
    RecordingDialogPresenter boxes;
    std::shared_ptr<MemoryClipboard> clipboard = std::make_shared<MemoryClipboard>();
    std::unique_ptr<TypingMainForm> form;

    void SetUp() override {
        world.addWindow(SimWindow(kTarget, "", kTargetProcess, WindowRect{0, 0, 800, 600}));
        world.setFocus(kTarget);
        setCurrentClipboard(clipboard);
    }

    void TearDown() override {
        form.reset();
        setCurrentClipboard(nullptr);
    }

    std::string ini() const { return configFolder.file("Tavelkrn.ini"); }

    // Started with the dictionary as its only tab and hidden at the first show, watching typing in
    // the target. preferences: lines of [Preferences] (Pause=0 unless one is given).
    TypingMainForm& start(const std::string& preferences = {}, std::vector<EntrySpec> entries = {}) {
        if (entries.empty()) entries = {{"btw", "by the way", kEntryShortcut}};
        const std::string dictionary = configFolder.file("main.tpf");
        writeDictionary(dictionary, entries);
        writeFile(configFolder.file("PAGES.CFG"), dictionary + "\r\n");
        writeFile(ini(), "[Preferences]\r\nPause=0\r\n" + preferences);
        useRealTcl(programFolder.path());
        SetApplicationTitle(QStringLiteral("Tavelkorn 10"));
        TMainFormServices services;
        services.hooks = &hooks;
        services.desktop = &desktop;
        services.clock = &clock;
        services.programDir = programFolder.path() + "/";
        services.defaultConfigDir = configFolder.path() + "/";
        services.fileDialogs = &fileDialogs;
        services.registry = &registry;
        form = std::make_unique<TypingMainForm>(std::move(services));
        form->Typing().SetManualTimer(true);
        EXPECT_EQ(form->Start(), 0);
        form->ShowAtStart();
        pump();
        return *form;
    }

    // The offscreen platform never reports that a hidden window lost its activation, so when the
    // window is shown again nothing reports that it got it back: the test says so itself.
    void activateForm() {
        QApplication::setActiveWindow(form.get());
        pump();
    }

    static void pump() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

    // Waits (in real time, briefly) until the injection threads have handed their texts over.
    void waitHandedOver() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (form->Typing().InjectionPending() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(form->Typing().InjectionPending());
    }

    // Steps Timer1 until the transfer has ended and the timer is off.
    void finish() {
        for (int steps = 0; form->Typing().Timer1Enabled() && steps < 10000; ++steps) {
            if (form->Typing().InjectionPending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            form->Timer1Timer();
        }
        ASSERT_FALSE(form->Typing().Timer1Enabled());
    }

    std::string targetText() const { return world.windowText(kTarget); }
    std::string memoText() const { return MemoText(form->Memo1).text(); }

    std::vector<std::string> calls(std::string_view name) const {
        std::vector<std::string> found;
        for (const std::string& call : hooks.callLog()) {
            if (call.rfind(name, 0) == 0) found.push_back(call);
        }
        return found;
    }
};

} // namespace tv::test
