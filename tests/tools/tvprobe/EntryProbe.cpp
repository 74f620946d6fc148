/*
 * Builds and drives the fake entry scene for the entry subcommands. makeEntryScene fills an
 * EntryScene's list from DictOptions, builds the hot-key table and sizes the grid. gridStartOption
 * and answerOption turn command-line options into a GridStart and an answer queue, which
 * applyGridStart and PrintingPresenter then use. PrintingPresenter prints each dialog as a
 * tab-separated "box" line and answers it. printEntries and entryState render the list and the
 * view state as lines to compare. Each option parser returns how many arguments it took, or 0 when
 * args[at] is not its option, so a caller can try them in turn.
 */
#include "tests/tools/tvprobe/EntryProbe.h"

#include "store/core/KeyNames.h"
#include "store/core/KeyboardLayout.h"

namespace tvprobe {

// Records and maybe prints the box, then picks the answer. A queued answer comes first and is
// popped, so each one is used once. Without one it uses afterAnswers, and failing that the
// request's default button. Example: with answers {mrNo} and afterAnswers unset, the first box
// gets mrNo and the second gets its default button.
tv::DialogAnswer PrintingPresenter::present(const tv::DialogRequest& request) {
    lastText = request.text.toStdString();
    if (print) printFields(out_, "box", escapedText(request.caption.toStdString()), escapedText(lastText));
    // The fallback is computed first and only overwritten when the queue still holds an answer.
    tv::TModalResult result = afterAnswers.value_or(tv::ModalResultOf(request.defaultButton));
    if (!answers.empty()) {
        result = answers.front();
        answers.pop_front();
    }
    return {result, {}};
}

// Entries are added in the order given. A negative result from add means the list refused the
// entry, which becomes a UsageError naming the escaped keyword. The bool linked becomes link index
// 1 or 0.
std::unique_ptr<tv::test::EntryScene> makeEntryScene(const DictOptions& options, tv::test::Trace trace) {
    auto scene = std::make_unique<tv::test::EntryScene>(std::move(trace));
    scene->settings.hotKey = options.hotKey;
    for (const DictEntryOption& entry : options.entries) {
        if (scene->add(entry.keyword, entry.text, entry.shortcut, entry.flags, entry.linked ? 1 : 0,
                       entry.description) < 0) {
            throw UsageError("the list refuses the entry " + escapedText(entry.keyword));
        }
    }
    // Read-only is modelled by putting the scene's current-file key in the steps' read-only set.
    if (options.readOnly) scene->steps.readOnly.insert(tv::test::EntryScene::kCurrentFile);
    // This runs only after every add, so the table sees the whole list.
    scene->window.BuildHotKeyTable();
    // One row per entry plus one, with at least 2 rows: an empty list gets 2 rows and 3 entries
    // get 4.
    scene->grid.rows = std::max(scene->list().Count() + 1, 2);
    // The caller starts with an empty lines record.
    scene->lines.clear();
    return scene;
}

// Writes one line per entry in list order, with the shortcut and flags as hex words and the link
// index in decimal.
void printEntries(std::ostream& out, const tv::TDictionaryList& list) {
    for (int i = 0; i < list.Count(); ++i) {
        const tv::TDictionaryItem& entry = *list.GetItem(i);
        printFields(out, "entry", escapedText(entry.GetKeyword()), escapedText(entry.GetDescription()),
                    escapedText(entry.GetText()), hexWord(entry.GetShortCut()), hexWord(entry.GetFlags()),
                    std::to_string(entry.GetLinkIndex()));
    }
}

// needArguments guards the reads past args[at]. The return value is the count of arguments taken:
// 2 for --row R, 3 for --select TOP BOTTOM, and 0 for anything else.
size_t gridStartOption(GridStart& start, const Args& args, size_t at) {
    if (args[at] == "--row") {
        needArguments(args, at, 1);
        start.row = parseInteger(args[at + 1]);
        return 2;
    }
    if (args[at] == "--select") {
        needArguments(args, at, 2);
        start.selectTop = parseInteger(args[at + 1]);
        start.selectBottom = parseInteger(args[at + 2]);
        return 3;
    }
    return 0;
}

// --row counts from 1, so the default row 1 rebuilds the grid at 0.
void applyGridStart(tv::test::EntryScene& scene, const GridStart& start) {
    scene.entries->RefreshGrid(start.row - 1);
    // selectTop stays 0 unless --select was given, so 0 means no selection. When set, a click on
    // TOP then a Shift+click on BOTTOM selects the range.
    if (start.selectTop > 0) {
        scene.grid.click(start.selectTop);
        scene.grid.shiftClick(start.selectBottom);
    }
}

// Each --answer adds to the back of the queue, so answers are used in command-line order. An
// unknown word is a UsageError.
size_t answerOption(std::deque<tv::TModalResult>& answers, const Args& args, size_t at) {
    if (args[at] != "--answer") return 0;
    needArguments(args, at, 1);
    const std::string& answer = args[at + 1];
    if (answer == "yes") answers.push_back(tv::mrYes);
    else if (answer == "no") answers.push_back(tv::mrNo);
    else if (answer == "ok") answers.push_back(tv::mrOk);
    else if (answer == "cancel") answers.push_back(tv::mrCancel);
    else throw UsageError("--answer yes, no, ok or cancel");
    return 2;
}

// The text goes through parseText first, so escapes in it are read before the name is looked up. A
// result of 0 means no key matched.
uint16_t parseKeyName(const std::string& text) {
    const tv::TShortCut key = tv::KeyNameToShortcut(parseText(text), tv::usKeyboardLayout());
    if (key == 0) throw UsageError("not a key name: " + text);
    return key;
}

// Only the enabled commands are listed, in a fixed order and joined by commas: Add and Remove on
// gives "Add,Remove", and none on gives an empty list.
std::string entryState(tv::test::EntryScene& scene) {
    const tv::EntryCommandStates& states = scene.window.states;
    std::string commands;
    const auto add = [&commands](bool on, const char* name) {
        if (!on) return;
        if (!commands.empty()) commands += ',';
        commands += name;
    };
    add(states.add, "Add");
    add(states.modify, "Modify");
    add(states.remove, "Remove");
    add(states.copy, "Copy");
    add(states.paste, "Paste");
    add(states.duplicate, "Duplicate");
    // The box wins over the grid, and memo is reported when neither has focus.
    const char* focus = scene.box.focus ? "box" : scene.grid.focus ? "grid" : "memo";
    return "row=" + std::to_string(scene.grid.current) + "\ttop=" + std::to_string(scene.grid.top) +
           "\thl=" + (scene.grid.highlight ? "1" : "0") + "\tfocus=" + focus + "\tbox=" + escapedText(scene.box.text) +
           "\tmemo=" + escapedText(scene.memo.text) + "\tcmds=" + commands;
}

} // namespace tvprobe
