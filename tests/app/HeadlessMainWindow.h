#pragma once
// The real main window without a screen or a keyboard layer: the simulated hook library and
// desktop, the system clock, a clipboard in memory and file dialogs that are all cancelled. Its
// message boxes go to a presenter the owner gives (answered there). Needs a QApplication on the
// offscreen platform.
#include <QApplication>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/TMainForm.h"
#include "platform/FakeDesktop.h"
#include "platform/InstalledService.h"
#include "platform/MemoryClipboard.h"
#include "platform/ScriptedFileDialogs.h"
#include "platform/SimHookBackend.h"
#include "platform/SimWorld.h"
#include "platform/SystemClock.h"
#include "store/core/IniFile.h"
#include "store/core/PathUtils.h"

namespace tv::test {

// Makes the window from its services (a subclass may watch its steps).
using MainFormFactory = std::function<std::unique_ptr<TMainForm>(TMainFormServices)>;

struct HeadlessOptions {
    std::string programDir;                 // with a trailing '/'; INIT.CFG and the library
    std::string configDir;                  // with a trailing '/'; given to the window as /CFG=
    std::vector<std::string> arguments;     // further command-line parameters
    std::string dictionary;                 // opened as the only tab; empty: the window's own default
    std::vector<std::string> links;         // the linked dictionaries
    MainFormFactory makeForm;               // empty: a TMainForm
};

class HeadlessMainWindow {
public:
    explicit HeadlessMainWindow(const HeadlessOptions& options) {
        setCurrentClipboard(clipboard_);
        // A window that starts shown, with the given dictionary and links as the last run's.
        IniFile ini(JoinPath(options.configDir, "Tavelkrn.ini"));
        ini.writeBool("Preferences", "RunMinimized", false);
        for (const std::string& link : options.links) ini.writeString("LinkedDictionaries", link, "0");
        if (!options.dictionary.empty()) {
            writeLines(JoinPath(options.configDir, "PAGES.CFG"), {FullPath(options.dictionary)});
        }
        TMainFormServices services;
        services.hooks = &hooks_;
        services.desktop = &desktop_;
        services.clock = &clock_;
        services.arguments = options.arguments;
        services.arguments.insert(services.arguments.begin(), "/CFG=" + options.configDir);
        services.programDir = options.programDir;
        services.defaultConfigDir = options.configDir;
        services.fileDialogs = &fileDialogs_;
        form_ = options.makeForm ? options.makeForm(std::move(services))
                                 : std::make_unique<TMainForm>(std::move(services));
    }
    ~HeadlessMainWindow() {
        form_.reset();
        setCurrentClipboard(nullptr);
    }

    // The create step and the first show; false when the start did not go on.
    bool Start() {
        if (form_->Start() != 0) return false;
        form_->ShowAtStart();
        Pump();
        return true;
    }
    TMainForm& Form() { return *form_; }
    SimWorld& World() { return world_; }
    SimHookBackend& Hooks() { return hooks_; }
    static void Pump() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

private:
    static void writeLines(const std::string& path, const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return;
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }

    SimWorld world_;
    SystemClock clock_;
    SimHookBackend hooks_{world_, clock_};
    FakeDesktop desktop_{world_};
    InstalledService<HookLibrary> installedHooks_{hooks_};
    InstalledService<Desktop> installedDesktop_{desktop_};
    std::shared_ptr<MemoryClipboard> clipboard_ = std::make_shared<MemoryClipboard>();
    ScriptedFileDialogs fileDialogs_;
    std::unique_ptr<TMainForm> form_;
};

} // namespace tv::test
