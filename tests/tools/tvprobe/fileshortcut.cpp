// fileshortcut run|caption|name|check: file shortcut commands as the main window runs them, their
// menu captions, default names and the row check of the Preferences dialog.
#include <QCoreApplication>
#include <ostream>

#include "app/FileShortcuts.h"
#include "dialogs/FileShortcutRows.h"
#include "platform/DialogPresenter.h"
#include "platform/InstalledService.h"
#include "platform/RecordingLauncher.h"
#include "store/core/KeyNames.h"
#include "store/ui/TMessageDialog.h"
#include "tests/tools/tvprobe/Probe.h"

namespace {

// Notes every box and answers OK.
class BoxLog : public tv::DialogPresenter {
public:
    // Holds the text of each box presented, in order; every box is answered with mrOk.
    std::vector<std::string> texts;
    tv::DialogAnswer present(const tv::DialogRequest& request) override {
        texts.push_back(request.text.toStdString());
        return {tv::mrOk, {}};
    }

private:
    // Built as a tv::InstalledService<tv::DialogPresenter> over this log and lives exactly as long
    // as it, so run keeps the log alive for the whole RunCommand call.
    tv::InstalledService<tv::DialogPresenter> installed_{*this};
};

// Opens nothing; its scripts succeed.
class ReportingHost : public tv::FileShortcutHost {
public:
    void OpenDictionary(const std::string&) override {}
    std::optional<std::string> EvalTclFile(const std::string&) override { return std::nullopt; }
};

// "?" covers any value outside the four named kinds.
const char* kindName(tv::ResolvedCommand::Kind kind) {
    switch (kind) {
    case tv::ResolvedCommand::Kind::Dictionary: return "dictionary";
    case tv::ResolvedCommand::Kind::Script: return "script";
    case tv::ResolvedCommand::Kind::Program: return "program";
    case tv::ResolvedCommand::Kind::Open: return "open";
    }
    return "?";
}

// Builds a QCoreApplication from a one-element argv that lives on this stack frame; Qt needs argc
// and argv to stay valid while the application exists. Prints "none" when no command is found.
// Otherwise it prints the kind, the quoted path and arguments, "started=0" or "started=1", and
// then each box text in the order shown.
int run(const std::string& command, std::ostream& out) {
    int argc = 1;
    char name[] = "tvprobe";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    BoxLog boxes;
    tv::RecordingLauncher launcher;
    ReportingHost host;
    QObject owner;
    // owner is the parent passed both to the error message and to the runner.
    tv::FileShortcutRunner runner(host, *tv::CreateExecuteErrorMsg(&owner), &owner);
    const tv::FileShortcutRun result = runner.RunCommand(command);
    if (!result.found) {
        out << "none\n";
        return 0;
    }
    out << kindName(result.command.kind) << " " << tvprobe::quotedText(result.command.path);
    for (const std::string& argument : result.command.arguments) out << " " << tvprobe::quotedText(argument);
    out << " started=" << (result.started ? 1 : 0);
    for (const std::string& text : boxes.texts) out << " box " << tvprobe::quotedText(text);
    out << "\n";
    return 0;
}

// args[0] is "check", args[1] the path, args[2] and args[3] the key and hot key in hex, and any
// further arguments are row keys. Example: "check a.exe 0070 0079" checks against no other rows.
// Prints "ok" or the escaped row error text.
int check(const tvprobe::Args& args, std::ostream& out) {
    if (args.size() < 4) throw tvprobe::UsageError("check PATH KEY HOTKEY [ROWKEY...]");
    const auto key = static_cast<tv::TShortCut>(tvprobe::parseHexNumber(args[2], 4));
    const auto hotKey = static_cast<tv::TShortCut>(tvprobe::parseHexNumber(args[3], 4));
    const std::vector<std::string> rows(args.begin() + 4, args.end());
    const auto error = tv::FileShortcutRowError(args[1], key, hotKey, rows);
    out << (error ? tvprobe::escapedText(tv::RowErrorText(*error)) : std::string("ok")) << "\n";
    return 0;
}

// Each sub-command is accepted only with its own argument count; any other form, including no
// arguments, ends in the usage error. A caption without NAME passes an empty string.
int fileshortcut(const tvprobe::Args& args, std::ostream& out) {
    const std::string what = args.empty() ? std::string() : args[0];
    if (what == "run" && args.size() == 2) return run(args[1], out);
    if (what == "caption" && (args.size() == 2 || args.size() == 3)) {
        out << tv::ShortcutMenuCaption(args[1], args.size() == 3 ? args[2] : std::string()).toStdString() << "\n";
        return 0;
    }
    if (what == "name" && args.size() == 2) {
        out << tv::DefaultShortcutName(args[1]) << "\n";
        return 0;
    }
    if (what == "check") return check(args, out);
    throw tvprobe::UsageError("run COMMAND | caption COMMAND [NAME] | name COMMAND | check PATH KEY HOTKEY [ROWKEY...]");
}

} // namespace

TVPROBE_COMMAND("fileshortcut",
                "run COMMAND | caption COMMAND [NAME] | name COMMAND | check PATH KEY HOTKEY [ROWKEY...]   (hex keys)",
                fileshortcut);
