// tv_input: the boxes and file dialogs that scripts ask the user with.
#include <algorithm>
#include <exception>

#include "platform/FileDialogs.h"
#include "platform/HookLibrary.h"
#include "platform/InstalledService.h"
#include "scripting/ActiveInputBox.h"
#include "scripting/TTclInterface.h"
#include "scripting/TclFileFilters.h"
#include "store/core/Cp1252.h"
#include "store/core/TextUtils.h"

namespace tv {

namespace {

// Returned as a successful result whenever a box is cancelled, refused or fails.
constexpr const char* kCancel = "TV_CANCEL";
constexpr const char* kDefaultFilter =
    "All files (*.*)|*.*|Text files (*.txt)|*.TXT|Tavelkorn files (*.tpf)|*.tpf|Tcl files (*.tcl)|*.tcl";

// Command arguments are UTF-8 while the boxes take cp1252 bytes. boxText also turns LF into CR LF
// for multi-line boxes, and fromBox converts an answer back.
std::string toBox(const std::string& utf8) { return cp1252::fromUtf8(utf8); }
std::string boxText(const std::string& utf8) { return LFToCRLF(cp1252::fromUtf8(utf8)); }
std::string fromBox(const std::string& bytes) { return cp1252::toUtf8(bytes); }

// The box's answer, or TV_CANCEL when it was cancelled, refused or failed while it was up.
template <typename Ask>
Reply askBox(Ask&& ask) {
    // If another input box is already up, the answer is TV_CANCEL without asking the user.
    if (ActiveInputBoxSet()) return Ok(kCancel);
    try {
        std::optional<std::string> answer = ask();
        return answer ? Ok(*answer) : Ok(kCancel);
    } catch (...) {
        // Any exception thrown while the box is up becomes TV_CANCEL, never a Tcl error.
        return Ok(kCancel);
    }
}

// A missing argument reads as an empty string.
std::string argument(const TclArgs& args, size_t index) { return index < args.size() ? args[index] : std::string(); }

// For example, {0, 2, 5} becomes "0 2 5".
std::string joinedIndexes(const std::vector<int>& indexes) {
    std::string text;
    for (const int index : indexes) {
        if (!text.empty()) text += ' ';
        text += std::to_string(index);
    }
    return text;
}

// With 1 or 0, the session box is shown or hidden only if it exists, and any nonzero number shows
// it. The result always reports the state afterwards, "1" only when the box exists and is visible.
Reply inputShow(const TclArgs& args, TTclInterface& tcl) {
    if (args.size() > 3) return WrongArgs("tv_input show ?1|0?");
    ScriptInputBoxes& boxes = tcl.InputBoxes();
    if (args.size() == 3) {
        const std::optional<int32_t> value = ParseTclInt32(args[2]);
        if (!value) return Fail("bad value \"" + args[2] + "\": must be either \"1\" (show) or \"0\" (hide)");
        if (boxes.sessionBoxExists()) {
            boxes.setSessionBoxVisible(*value != 0);
            tcl.Window().ProcessEvents();
        }
    }
    return Ok(boxes.sessionBoxExists() && boxes.sessionBoxVisible() ? "1" : "0");
}

// The defaults are split before the items, so a malformed defaults list is the error reported
// first.
Reply inputList(const TclArgs& args, TTclInterface& tcl, bool multiple) {
    if (args.size() < 4 || args.size() > 5) {
        return WrongArgs(multiple ? "tv_input list prompt {listItems} ?{defaultSelections}?"
                                  : "tv_input list1 prompt {listItems} ?defaultSelection?");
    }
    std::string error;
    std::vector<std::string> defaults;
    if (args.size() == 5) {
        std::optional<std::vector<std::string>> split = tcl.SplitList(args[4], error);
        if (!split) return Fail(error);
        defaults = std::move(*split);
    }
    std::optional<std::vector<std::string>> items = tcl.SplitList(args[3], error);
    if (!items) return Fail(error);

    std::vector<int> selected;
    // Texts that are not numbers are skipped, and out-of-range indexes are dropped. For list1, the
    // first numeric default ends the loop even when it is out of range, so with three items the
    // defaults "x 7 1" select nothing.
    for (const std::string& element : defaults) {
        const std::optional<int32_t> index = ParseTclInt32(element);
        if (!index) continue;
        if (*index >= 0 && static_cast<size_t>(*index) < items->size()) selected.push_back(*index);
        if (!multiple) break;
    }
    // Sorted and deduplicated, so the defaults "2 0 2" select {0, 2}.
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());

    std::vector<std::string> boxItems;
    for (const std::string& item : *items) boxItems.push_back(toBox(item));
    return askBox([&]() -> std::optional<std::string> {
        std::optional<std::vector<int>> chosen = tcl.InputBoxes().askList(toBox(args[2]), boxItems, selected, multiple);
        if (!chosen) return std::nullopt;
        // The chosen indexes are returned sorted and joined with blanks.
        std::sort(chosen->begin(), chosen->end());
        return joinedIndexes(*chosen);
    });
}

// The arguments are a prompt, an optional "-filter filter" pair and an optional default file name.
Reply inputFile(const TclArgs& args, TTclInterface& tcl, bool save) {
    if (args.size() < 3 || args.size() > 6) {
        return WrongArgs(save ? "tv_input save prompt ?-filter fileFilter? ?defaultFilename?"
                              : "tv_input open prompt ?-filter fileFilters? ?defaultFilename?");
    }
    // Unlike askBox, a dialog already in use is a Tcl error here rather than TV_CANCEL.
    ActiveInputBoxScope box;
    if (!box.held()) return Fail("ERROR: Input window already in use");
    std::string filter = kDefaultFilter;
    std::string defaultName = argument(args, 3);
    // -filter is recognised only directly after the prompt. Without it, argument 3 is the default
    // name and any further arguments are ignored.
    if (argument(args, 3) == "-filter") {
        filter = argument(args, 4);
        defaultName = argument(args, 5);
    }
    try {
        tcl.Window().ActivateMainWindow();
        FileDialogRequest request;
        request.kind = save ? FileDialogRequest::Kind::Save : FileDialogRequest::Kind::Open;
        request.title = QString::fromStdString(args[2]);
        request.filters = QtNameFilters(filter);
        request.fileName = QString::fromStdString(defaultName);
        request.confirmOverwrite = save;
        if (HookLibrary* hooks = InstalledService<HookLibrary>::get()) hooks->SetFSMState(FSM_OWNWINDOW);
        const std::optional<QString> chosen = CurrentFileDialogs().run(request);
        if (!chosen) return Ok(kCancel);
        std::string path = chosen->toStdString();
        // The chosen path is returned with '/' separators and, unlike the boxes' answers, is not
        // converted from cp1252.
        BackslashesToSlashes(path);
        return Ok(path);
    } catch (...) {
        return Ok(kCancel);
    }
}

} // namespace

// Dispatches on the option. The prompt is converted to cp1252 once up front for the box options;
// the list and file options read it from args themselves.
Reply InputCmd(const TclArgs& args, TTclInterface& tcl) {
    if (args.size() < 2) return WrongArgs("tv_input option prompt ?args?");
    const std::string& option = args[1];
    ScriptInputBoxes& boxes = tcl.InputBoxes();
    const std::string prompt = toBox(argument(args, 2));
    // Gives a wrong-args reply unless there is a prompt plus at most one value; otherwise it gives
    // nothing and the option proceeds.
    const auto oneValue = [&](const char* usage) -> std::optional<Reply> {
        if (args.size() < 3 || args.size() > 4) return WrongArgs(usage);
        return std::nullopt;
    };
    if (option == "string") {
        if (auto usage = oneValue("tv_input string prompt ?defaultValue?")) return *usage;
        return askBox([&]() -> std::optional<std::string> {
            auto answer = boxes.askString(prompt, toBox(argument(args, 3)));
            return answer ? std::optional(fromBox(*answer)) : std::nullopt;
        });
    }
    if (option == "show") return inputShow(args, tcl);
    if (option == "date") {
        if (auto usage = oneValue("tv_input date prompt ?defaultValue?")) return *usage;
        return askBox([&]() -> std::optional<std::string> {
            auto answer = boxes.askDate(prompt, toBox(argument(args, 3)));
            return answer ? std::optional(fromBox(*answer)) : std::nullopt;
        });
    }
    if (option == "memo" || option == "spellcheck") {
        const bool spellCheck = option == "spellcheck";
        // spellcheck requires its text, while memo's default value is optional.
        if (spellCheck && args.size() != 4) return WrongArgs("tv_input spellcheck prompt text");
        if (!spellCheck) {
            if (auto usage = oneValue("tv_input memo prompt ?defaultValue?")) return *usage;
        }
        return askBox([&]() -> std::optional<std::string> {
            auto answer = boxes.askMemo(prompt, boxText(argument(args, 3)), spellCheck);
            return answer ? std::optional(fromBox(*answer)) : std::nullopt;
        });
    }
    if (option == "msg") {
        if (auto usage = oneValue("tv_input msg prompt ?message?")) return *usage;
        return askBox([&]() -> std::optional<std::string> {
            // A shown message answers with an empty string, and a refused or cancelled one answers
            // TV_CANCEL.
            if (!boxes.showMessage(prompt, boxText(argument(args, 3)))) return std::nullopt;
            return std::string();
        });
    }
    if (option == "list" || option == "list1") return inputList(args, tcl, option == "list");
    if (option == "open" || option == "save") return inputFile(args, tcl, option == "save");
    return Fail("bad option \"" + option + "\": must be string, memo, date, list, list1, open, save or show ");
}

} // namespace tv
