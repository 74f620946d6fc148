// entry-command DICT [--row R] [--select TOP BOTTOM] [--pending KEYWORD TEXT] [--edit ANSWER]...
// [--answer yes|no|ok|cancel]... [--copy-fails] add|modify|remove|duplicate: one entry command
// from its menu item with the window shown, traced as it happens, then the result (add and
// duplicate) and every entry. Editor answers: cancel, keep, ok KEYWORD DESC TEXT SHORTCUT; then
// Cancel. Box answers in order, then the default button.
#include <algorithm>
#include <ostream>

#include "tests/support/ScriptedEntryEditor.h"
#include "tests/tools/tvprobe/EntryProbe.h"

namespace tvprobe {
namespace {

// Collects what commandOption reads from the command line; entryCommand then installs each part
// into the scene.
struct CommandOptions {
    GridStart grid;
    std::optional<tv::PendingEntry> pending;
    tv::test::ScriptedEntryEditor editor;
    std::deque<tv::TModalResult> answers;
    bool copyFails = false;
};

// Returns how many arguments the option used, counting the option itself, or 0 when the option is
// not one of these. Grid-start options are tried first. Example: "--edit ok k d t 0041" uses 6
// arguments and "--copy-fails" uses 1.
size_t commandOption(CommandOptions& o, const Args& a, size_t at) {
    const std::string& name = a[at];
    if (const size_t taken = gridStartOption(o.grid, a, at)) return taken;
    if (name == "--pending") {
        needArguments(a, at, 2);
        const std::string text = parseText(a[at + 2]);
        o.pending = tv::PendingEntry{parseText(a[at + 1]),
                                     text.empty() ? std::nullopt : std::optional<std::string>(text)};
        return 3;
    }
    if (name == "--edit") {
        needArguments(a, at, 1);
        const std::string& answer = a[at + 1];
        if (answer == "cancel") {
            o.editor.cancel();
            return 2;
        }
        if (answer == "keep") {
            o.editor.keep();
            return 2;
        }
        // Any answer other than cancel, keep or ok is a usage error. ok needs four more values:
        // keyword, description, text and a hex shortcut.
        if (answer != "ok") throw UsageError("--edit cancel, keep or ok KEYWORD DESC TEXT SHORTCUT");
        needArguments(a, at, 5);
        o.editor.ok({.keyword = parseText(a[at + 2]),
                     .description = parseText(a[at + 3]),
                     .text = parseText(a[at + 4]),
                     .shortcut = static_cast<uint16_t>(parseHexNumber(a[at + 5], 4))});
        return 6;
    }
    // "--answer" values are appended to o.answers in command-line order.
    if (const size_t taken = answerOption(o.answers, a, at)) return taken;
    if (name == "--copy-fails") {
        o.copyFails = true;
        return 1;
    }
    return 0;
}

// The scene's own lines ("showhide 0", "copy 1 3", ...) hold no free text: their words become
// fields.
void printTraceLine(std::ostream& out, std::string line) {
    // Every space becomes a tab, so "copy 1 3" prints as "copy<TAB>1<TAB>3", matching the field
    // layout of printFields.
    std::replace(line.begin(), line.end(), ' ', '\t');
    out << line << '\n';
}

int entryCommand(const Args& args, std::ostream& out) {
    CommandOptions o;
    // Set before parsing, so it applies to the whole script that "--edit" options build.
    o.editor.failPastScript = false;
    const DictOptions options =
        parseDictOptions(args, [&o](const Args& a, size_t at) { return commandOption(o, a, at); });
    if (options.positional.size() != 1) throw UsageError("one command expected");
    const std::string& command = options.positional.front();
    if (command != "add" && command != "modify" && command != "remove" && command != "duplicate") {
        throw UsageError("add, modify, remove or duplicate expected");
    }
    // Trace lines are printed only while this flag is true, so lines that the scene emits while it
    // is built and while the grid start is applied stay out of the output.
    bool tracing = false;
    auto scene = makeEntryScene(options, [&out, &tracing](const std::string& line) {
        if (tracing) printTraceLine(out, line);
    });
    // Applies "--copy-fails" to the scene's clipboard before the command runs.
    scene->clipboard->copyFails = o.copyFails;
    tv::EntryCommands& commands = *scene->commands;
    commands.SetEditor(&o.editor);
    if (o.pending) {
        // std::exchange hands the pending entry out once and leaves nullopt behind, so any later
        // request from the commands finds no pending entry.
        commands.SetPendingEntrySource([&o] { return std::exchange(o.pending, std::nullopt); });
    }
    // Every editor call prints an "editor" line: mode as a hex word, then title, keyword,
    // description and text escaped, then the shortcut as a hex word.
    o.editor.onCall = [&out](const tv::test::ScriptedEntryEditor::Call& call) {
        printFields(out, "editor", hexWord(call.mode), escapedText(call.title), escapedText(call.entry.GetKeyword()),
                    escapedText(call.entry.GetDescription()), escapedText(call.entry.GetText()),
                    hexWord(call.entry.GetShortCut()));
    };
    // The "--answer" values are copied into the presenter, which prints each box as the command
    // shows it.
    PrintingPresenter boxes(out);
    boxes.answers = o.answers;
    applyGridStart(*scene, o.grid);
    // The window is shown only after the grid start is set; the trace is switched on after that,
    // right before the command.
    scene->window.visible = true;
    tracing = true;
    const auto sender = tv::CommandSender::MenuItem;
    // Only add and duplicate return a value, which prints as "result 1" or "result 0"; modify and
    // remove print no result line.
    if (command == "add") {
        printFields(out, "result", commands.Add1Click(sender) ? "1" : "0");
    } else if (command == "duplicate") {
        printFields(out, "result", commands.Duplicate1Click(sender) ? "1" : "0");
    } else if (command == "modify") {
        commands.Modify1Click(sender);
    } else {
        commands.Remove1Click(sender);
    }
    // Tracing stops before the final listing, so printEntries output never mixes with trace lines.
    tracing = false;
    printEntries(out, scene->list());
    return 0;
}

TVPROBE_COMMAND("entry-command",
                "DICT [--row R] [--select TOP BOTTOM] [--pending KEYWORD TEXT] [--edit ANSWER]... "
                "[--answer yes|no|ok|cancel]... [--copy-fails] add|modify|remove|duplicate",
                entryCommand);

} // namespace
} // namespace tvprobe
