// tcl [--progdir D] [--cfgdir C] [--script F] [--dict FILE] [--link FILE]... [--targetprocess N]
//     [--calls] [--stack] [--keys] [--window ID:CLASS:TITLE]... [--held NAME]... [--toggled NAME]...
//     [--answer ok:TEXT|cancel]... [--during-box SCRIPT] [--x11] -e SCRIPT [-e SCRIPT]...: the scripts, in order, in the interpreter of a headless
// main window (default settings, F10, memory clipboard, simulated hook and desktop). Prints
// "box TEXT" for each message box (answered with its default button; file dialogs are
// cancelled), "result C TEXT" after each script (C 0 when it succeeded) and, with --stack,
// "stack TEXT" after a failed one; then what the script posted runs. With --calls, from the
// first script on, "call NAME [ARG]" for each call of the window's steps that scripts reach.
// With --keys "simkey VV F" for each simulated key as it is sent. --window ID:CLASS:TITLE adds a
// top-level window (the first on top); --held NAME holds a key down, --toggled NAME turns a lock
// on. The boxes and file dialogs of tv_input print "ask KIND PROMPT DETAIL" (tab-separated,
// escaped) and take the --answer ok:TEXT / --answer cancel in order (none left: cancelled);
// --during-box SCRIPT runs while the first box is up and prints "nested C TEXT". --x11 puts the
// windows, foreground and focus on $DISPLAY (keys stay simulated).
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>

#include <QApplication>
#include <QCloseEvent>
#include <cstdio>

#include "platform/DialogPresenter.h"
#include "platform/InstalledService.h"
#include "platform/SimWindowSystem.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11WindowSystem.h"
#include "store/core/Cp1252.h"
#include "store/core/KeyNames.h"
#include "tests/scripting/ScriptedAsks.h"
#include "scripting/TTclInterface.h"
#include "store/core/Exceptions.h"
#include "store/core/PathUtils.h"
#include "tests/app/HeadlessMainWindow.h"
#include "tests/tools/tvprobe/Probe.h"

namespace tvprobe {
namespace {

struct TclArgs {
    std::string programDir;
    std::string configDir;
    std::string scriptFile;
    std::string targetProcess;
    std::string dictionary;
    std::vector<std::string> links;
    bool stack = false;
    bool calls = false;
    std::vector<std::string> scripts;
    bool keys = false;
    bool x11 = false;
    std::vector<std::string> windows;
    std::vector<std::string> held;
    std::vector<std::string> toggled;
    std::vector<std::string> answers;
    std::string duringBox;
};

TclArgs parseArgs(const Args& args) {
    TclArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
            return args[++i];
        };
        if (a == "--progdir") parsed.programDir = value();
        else if (a == "--cfgdir") parsed.configDir = value();
        else if (a == "--script") parsed.scriptFile = value();
        else if (a == "--dict") parsed.dictionary = value();
        else if (a == "--link") parsed.links.push_back(value());
        else if (a == "--targetprocess") parsed.targetProcess = value();
        else if (a == "--stack") parsed.stack = true;
        else if (a == "--calls") parsed.calls = true;
        else if (a == "-e") parsed.scripts.push_back(value());
        else if (a == "--keys") parsed.keys = true;
        else if (a == "--x11") parsed.x11 = true;
        else if (a == "--window") parsed.windows.push_back(value());
        else if (a == "--held") parsed.held.push_back(value());
        else if (a == "--toggled") parsed.toggled.push_back(value());
        else if (a == "--answer") parsed.answers.push_back(value());
        else if (a == "--during-box") parsed.duringBox = value();
        else throw UsageError("unknown argument " + a);
    }
    if (parsed.scripts.empty()) throw UsageError("no -e SCRIPT");
    return parsed;
}

// Prints each box and answers it with its default button.
class PrintingPresenter : public tv::DialogPresenter {
public:
    explicit PrintingPresenter(std::ostream& out) : out_(out) {}
    tv::DialogAnswer present(const tv::DialogRequest& request) override {
        out_ << "box " << escapedText(request.text.toStdString()) << "\n";
        tv::DialogAnswer answer;
        if (request.kind == tv::DialogRequest::Kind::Input) {
            answer.result = tv::mrOk;
            answer.text = request.text;
        } else {
            answer.result = request.buttons.contains(request.defaultButton) ? tv::ModalResultOf(request.defaultButton)
                                                                             : tv::mrOk;
        }
        return answer;
    }

private:
    std::ostream& out_;
};

// The main window, telling each step that scripts reach as it is called.
class ProbeMainForm : public tv::TMainForm {
public:
    ProbeMainForm(tv::TMainFormServices services, std::ostream& out, const bool& printing)
        : TMainForm(std::move(services)), out_(out), printing_(printing) {}

    void RefreshGrid(int index) override {
        call("RefreshGrid " + std::to_string(index));
        TMainForm::RefreshGrid(index);
    }
    void ShowKeywordEntry() override {
        call("ShowKeywordEntry");
        TMainForm::ShowKeywordEntry();
    }
    void ActivateInputForm(QWidget* form) override {
        call("ActivateInputForm");
        TMainForm::ActivateInputForm(form);
    }
    void ShowByScript() override {
        call("Show");
        TMainForm::ShowByScript();
    }
    void HideBtnClick() override {
        call("HideBtnClick");
        TMainForm::HideBtnClick();
    }
    void ApplicationDeactivate() override {
        call("ApplicationDeactivate");
        TMainForm::ApplicationDeactivate();
    }
    void About1Click() override {
        call("About1Click");
        TMainForm::About1Click();
    }
    void AutoReplaceChkClick() override {
        call("AutoReplaceChkClick");
        TMainForm::AutoReplaceChkClick();
    }
    void EnableDictLinks1Click() override {
        call("EnableDictLinks1Click");
        TMainForm::EnableDictLinks1Click();
    }
    void AutoReplaceSetOptions(uint16_t options) override {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", options);
        call(std::string("AutoReplaceSetOptions ") + hex);
        TMainForm::AutoReplaceSetOptions(options);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        call("Close " + std::to_string(TclBusyCount()));
        TMainForm::closeEvent(event);
    }

private:
    void call(const std::string& step) {
        if (printing_) out_ << "call " << step << "\n";
    }
    std::ostream& out_;
    const bool& printing_;
};

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// A new empty folder of its own, removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tvprobe-tcl-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw tv::Exception("cannot create a temporary folder");
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

uint8_t virtualKeyNamed(const std::string& name) {
    const uint8_t key = tv::ShortcutKey(tv::KeyNameToShortcut(name));
    if (key == 0) throw UsageError("no key named " + name);
    return key;
}

tv::SimWindow windowDescribed(const std::string& text) {
    const size_t first = text.find(':');
    const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos) throw UsageError("--window needs ID:CLASS:TITLE, not " + text);
    tv::SimWindow window(static_cast<tv::WindowId>(parseDecimal(text.substr(0, first), 1, INT64_MAX)),
                         tv::cp1252::fromUtf8(text.substr(second + 1)));
    window.className = tv::cp1252::fromUtf8(text.substr(first + 1, second - first - 1));
    return window;
}

void scriptAnswers(tv::test::ScriptedAsks& asks, const std::vector<std::string>& answers) {
    for (const std::string& answer : answers) {
        if (answer == "cancel") asks.cancel();
        else if (answer.rfind("ok:", 0) == 0) asks.ok(answer.substr(3));
        else throw UsageError("--answer needs ok:TEXT or cancel, not " + answer);
    }
}

// "simkey VV F" of a logged "SimKey(vk, scan, flags, extra)".
void printSimKey(std::ostream& out, const std::string& call) {
    unsigned key = 0, scan = 0, flags = 0;
    if (std::sscanf(call.c_str(), "SimKey(%u, %u, %u", &key, &scan, &flags) != 3) return;
    char line[32];
    std::snprintf(line, sizeof line, "simkey %02X %u\n", key, flags);
    out << line;
}

int tclCommand(const Args& args, std::ostream& out) {
    const TclArgs parsed = parseArgs(args);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "tvprobe";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);

    std::unique_ptr<TemporaryFolder> ownConfig;
    tv::test::HeadlessOptions options;
    options.programDir = withSlash(parsed.programDir.empty() ? tv::GetProgramDir() : parsed.programDir);
    if (parsed.configDir.empty()) ownConfig = std::make_unique<TemporaryFolder>();
    options.configDir = withSlash(ownConfig ? ownConfig->path() : parsed.configDir);
    if (!parsed.scriptFile.empty()) options.arguments.push_back("/SCRIPT=" + parsed.scriptFile);
    if (!parsed.targetProcess.empty()) options.arguments.push_back("/TARGETPROCESS=" + parsed.targetProcess);
    options.dictionary = parsed.dictionary;
    options.links = parsed.links;
    bool printing = false;
    if (parsed.calls) {
        options.makeForm = [&out, &printing](tv::TMainFormServices services) -> std::unique_ptr<tv::TMainForm> {
            return std::make_unique<ProbeMainForm>(std::move(services), out, printing);
        };
    }

    PrintingPresenter presenter(out);
    tv::InstalledService<tv::DialogPresenter> installed(presenter);
    {
        tv::test::HeadlessMainWindow window(options);
        if (!window.Start()) throw tv::Exception("the main window did not start");
        tv::TTclInterface* tcl = window.Form().Tcl();
        if (!tcl) throw tv::Exception("the main window made no interpreter");

        tv::SimWorld& world = window.World();
        for (const std::string& described : parsed.windows) world.addWindow(windowDescribed(described));
        for (const std::string& name : parsed.held) world.keyEvent(0, virtualKeyNamed(name), false, tv::SimKeySource::User);
        for (const std::string& name : parsed.toggled) world.setKeyToggled(virtualKeyNamed(name), true);
        tv::SimWindowSystem simulatedWindows(world);
        std::unique_ptr<tv::WindowSystem> x11Windows;
        std::unique_ptr<tv::Desktop> x11Desktop;
        std::optional<tv::InstalledService<tv::Desktop>> installedDesktop;
        if (parsed.x11) {
            x11Windows = std::make_unique<tv::X11WindowSystem>();
            x11Desktop = std::make_unique<tv::X11Desktop>();
            installedDesktop.emplace(*x11Desktop);
        }
        tv::InstalledService<tv::WindowSystem> installedWindows(x11Windows ? *x11Windows : simulatedWindows);

        tv::test::ScriptedAsks asks;
        asks.utf8 = true;
        scriptAnswers(asks, parsed.answers);
        asks.onAsk = [&out](const tv::test::ScriptedAsks::Ask& ask) {
            out << "ask\t" << ask.kind << "\t" << escapedText(ask.prompt) << "\t" << escapedText(ask.detail) << "\n";
        };
        if (!parsed.duringBox.empty()) {
            asks.duringBox = [&out, tcl, script = parsed.duringBox] {
                const bool ok = tcl->Eval(script);
                out << "nested " << (ok ? 0 : 1) << " " << escapedText(tcl->GetResult()) << "\n";
            };
        }
        tcl->SetInputBoxes(&asks);
        tv::InstalledService<tv::FileDialogs> installedDialogs(asks);
        if (parsed.keys) {
            window.Hooks().setCallObserver([&out](const std::string& call) {
                if (call.rfind("SimKey(", 0) == 0) printSimKey(out, call);
            });
        }
        printing = true;
        for (const std::string& script : parsed.scripts) {
            const bool ok = tcl->Eval(script);
            out << "result " << (ok ? 0 : 1) << " " << escapedText(tcl->GetResult()) << "\n";
            if (!ok && parsed.stack) out << "stack " << escapedText(tcl->GetErrorInfo()) << "\n";
            out.flush();
            window.Pump();
        }
        window.Hooks().setCallObserver(nullptr);
        tcl->SetInputBoxes(nullptr);
    }
    return 0;
}

} // namespace

TVPROBE_COMMAND("tcl",
                "[--progdir D] [--cfgdir C] [--script F] [--dict FILE] [--link FILE]... [--targetprocess N] "
                "[--calls] [--stack] [--keys] [--window ID:CLASS:TITLE]... [--held NAME]... [--toggled NAME]... "
                "[--answer ok:TEXT|cancel]... [--during-box SCRIPT] [--x11] -e SCRIPT [-e SCRIPT]...",
                tclCommand);

} // namespace tvprobe
