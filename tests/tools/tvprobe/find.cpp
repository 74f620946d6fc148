// find DICT [--row R] [--box TEXT] [--case] [--word] [--answer yes|no|cancel]... STEP...: Find and
// Search Again over the fake views. Steps: dialog:TEXT (Ctrl+F, TEXT entered, Find Next) and
// again (F3). Traced: each walk's pending-events point, each question, the find dialog opened by
// Search Again, and the state after each step.
#include <ostream>

#include "app/FindInEntries.h"
#include "tests/app/FindViewFake.h"
#include "tests/tools/tvprobe/EntryProbe.h"

namespace tvprobe {
namespace {

// options starts as FindDown; "--case" and "--word" OR their flags into it.
struct FindOptions {
    GridStart grid;
    std::optional<std::string> box;
    unsigned options = tv::FindDown;
    std::deque<tv::TModalResult> answers;
};

// Uses the same convention as the other option parsers: the number of arguments used, counting the
// option itself. Anything other than the grid, box, case and word options is passed to
// answerOption, and its result is returned unchanged.
size_t findOption(FindOptions& o, const Args& a, size_t at) {
    const std::string& name = a[at];
    if (const size_t taken = gridStartOption(o.grid, a, at)) return taken;
    if (name == "--box") {
        needArguments(a, at, 1);
        o.box = parseText(a[at + 1]);
        return 2;
    }
    if (name == "--case") {
        o.options |= tv::FindMatchCase;
        return 1;
    }
    if (name == "--word") {
        o.options |= tv::FindWholeWord;
        return 1;
    }
    return answerOption(o.answers, a, at);
}

// Builds the tab-separated control state used by both the "walking" and the "done" lines: box
// text, memo text, typeit flag and the view's hide value.
std::string controls(tv::test::EntryScene& scene, tv::test::FakeFindView& view) {
    return "box=" + escapedText(scene.box.text) + "\tmemo=" + escapedText(scene.memo.text) +
           "\ttypeit=" + (view.typeIt ? "1" : "0") + "\thide=" + escapedText(view.hide);
}

int findCommand(const Args& args, std::ostream& out) {
    FindOptions o;
    const DictOptions options =
        parseDictOptions(args, [&o](const Args& a, size_t at) { return findOption(o, a, at); });
    // Every step is checked before the scene is built, so a bad step produces no output.
    if (options.positional.empty()) throw UsageError("at least one STEP expected");
    for (const std::string& step : options.positional) {
        if (step != "again" && step.rfind("dialog:", 0) != 0) throw UsageError("dialog:TEXT or again expected");
    }
    // "finddialog" lines print only while this is true. It is switched off around Find1Click in a
    // dialog step, so only a dialog opened by Search Again is traced.
    bool traceDialog = true;
    auto scene = makeEntryScene(options, [&out, &traceDialog](const std::string& line) {
        if (line == "finddialog" && traceDialog) out << line << '\n';
    });
    tv::test::FakeFindView view(*scene);
    tv::FindInEntries find(scene->window, *scene->controller, *scene->entries, view);
    view.find = &find;
    view.options = o.options;
    // Prints a "walking" line each time the view processes pending events during a walk.
    view.onProcessEvents = [&] { printFields(out, "walking", controls(*scene, view)); };
    PrintingPresenter boxes(out);
    boxes.answers = o.answers;
    // After the scripted answers run out, every further question is answered with Cancel.
    boxes.afterAnswers = tv::mrCancel;

    // The grid start, box text, focus on the box and window visibility are all set before the
    // first step.
    applyGridStart(*scene, o.grid);
    if (o.box) scene->box.SetText(*o.box);
    scene->box.SetFocus();
    scene->window.visible = true;
    for (const std::string& step : options.positional) {
        if (step == "again") {
            find.FindNext1Click(tv::CommandSender::MenuItem);
        } else {
            traceDialog = false;
            find.Find1Click(tv::CommandSender::MenuItem);
            traceDialog = true;
            // substr(7) drops the "dialog:" prefix; "dialog:cat" enters "cat".
            view.findText = parseText(step.substr(7));
            find.XFindDialog1Find();
            // The fake view's own memo search decides between the found and not-found handlers,
            // standing in for the dialog's reply.
            if (view.FindInMemo(view.findText, view.options)) {
                find.XFindDialog1WordFound();
            } else {
                find.XFindDialog1WordNotFound();
            }
        }
        // Posted work runs before the "done" line, so the state printed includes it.
        view.runPosted();
        printFields(out, "done", "row=" + std::to_string(scene->grid.current),
                    std::string("hl=") + (scene->grid.highlight ? "1" : "0"), "focus=" + view.focus(),
                    "findrow=" + std::to_string(find.FindRow()),
                    "sel=" + std::to_string(view.selectionStart()) + "+" + std::to_string(view.selectionLength()),
                    controls(*scene, view));
    }
    return 0;
}

TVPROBE_COMMAND("find",
                "DICT [--row R] [--box TEXT] [--case] [--word] [--answer yes|no|cancel]... "
                "dialog:TEXT|again...",
                findCommand);

} // namespace
} // namespace tvprobe
