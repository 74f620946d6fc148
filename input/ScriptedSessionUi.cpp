#include "input/ScriptedSessionUi.h"

#include <QFile>
#include <map>

#include "input/FieldAnswers.h"
#include "store/core/Cp1252Qt.h"

namespace tv {
namespace {

// Command words are matched exactly and case-sensitively; any other first word makes boxAnswer
// throw.
const std::map<std::string, TInputSessionCommand>& boxCommands() {
    static const std::map<std::string, TInputSessionCommand> commands = {
        {"next", icNext}, {"back", icBack}, {"restart", icRestart}, {"preview", icPreview},
        {"save", icSave}, {"restore", icRestore}, {"cancel", icCancel},
    };
    return commands;
}

// Uses the same yyyy-MM-dd form that askDate parses back out of an answer, so a logged day can be
// copied into an answer line.
std::string dateText(int64_t day) {
    return DateOfDayNumber(day).toString("yyyy-MM-dd").toStdString();
}

// Splits at the first blank only: "next a b" gives "next" and "a b". "next" alone gives no value,
// while "next " gives an empty one, which for a free-form box means empty text rather than keeping
// what is shown.
std::pair<std::string, std::optional<std::string>> splitWord(const std::string& line) {
    const size_t blank = line.find(' ');
    if (blank == std::string::npos) return {line, std::nullopt};
    return {line.substr(0, blank), line.substr(blank + 1)};
}

// Reads blank-separated decimal indexes, so "0 2" gives {0, 2}, and "-" is the empty choice. A run
// longer than six digits, a non-digit right after digits ("3x"), or a value of blanks only throws;
// the six-digit cap keeps std::stoi within int.
std::vector<int> parseIndexes(const std::string& value) {
    std::vector<int> indexes;
    if (value == "-") return indexes;
    size_t at = 0;
    while (at < value.size()) {
        if (value[at] == ' ') {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < value.size() && value[end] >= '0' && value[end] <= '9') ++end;
        if (end == at || end - at > 6 || (end < value.size() && value[end] != ' '))
            throw ScriptedAnswerError("pick indexes expected: " + value);
        indexes.push_back(std::stoi(value.substr(at, end - at)));
        at = end;
    }
    if (indexes.empty()) throw ScriptedAnswerError("pick indexes expected: " + value);
    return indexes;
}

// Logs a selection comma-separated, {1, 3} as "1,3", and the empty one as "-"; answers use blanks
// instead.
std::string joined(const std::vector<int>& numbers) {
    if (numbers.empty()) return "-";
    std::string text;
    for (int n : numbers) text += (text.empty() ? "" : ",") + std::to_string(n);
    return text;
}

} // namespace

ScriptedSessionUi::ScriptedSessionUi(std::vector<std::string> answers, SessionLog& log, TclEvaluator& tcl,
                                     std::optional<std::string> reviewText)
    : answers_(std::move(answers)), log_(log), tcl_(tcl), reviewText_(std::move(reviewText)) {}

// next_ only grows, so each answer line is consumed once; answersLeft counts the rest.
std::optional<std::string> ScriptedSessionUi::nextAnswer() {
    if (next_ >= answers_.size()) return std::nullopt;
    return answers_[next_++];
}

std::optional<std::pair<TInputSessionCommand, std::optional<std::string>>> ScriptedSessionUi::boxAnswer() {
    const auto answer = nextAnswer();
    if (!answer) {
        // The box itself reports no command; terminating() is how the session learns that the
        // script has ended.
        terminating_ = true;
        return std::nullopt;
    }
    auto [word, value] = splitWord(*answer);
    const auto command = boxCommands().find(word);
    if (command == boxCommands().end()) throw ScriptedAnswerError("a box answer expected: " + *answer);
    return std::make_pair(command->second, value);
}

void ScriptedSessionUi::runOnShow(const FieldRequest& request) {
    RunOnShowScript(tcl_, *this, request.onShow);
}

FreeFormReply ScriptedSessionUi::askFreeForm(const FreeFormRequest& request) {
    PlaceholderTable placeholders;
    std::string shown = request.previous.value_or("");
    // With a review window, tags in the previous answer are hidden as placeholders numbered after
    // this field. The log shows the hidden form, and restore puts the tags back into whatever text
    // comes out, including placeholders typed into the answer.
    if (request.previous && reviewWindowExists()) shown = placeholders.hide(shown, request.fieldNo + 1);
    log_.push_back({"freeform", std::to_string(request.fieldNo), request.prompt, shown});
    runOnShow(request);
    FreeFormReply reply;
    const auto answer = boxAnswer();
    if (answer) {
        reply.command = answer->first;
        // A missing value keeps the shown text; with no answer left the command keeps its default
        // and the shown text is returned.
        shown = answer->second.value_or(shown);
    }
    reply.text = placeholders.restore(shown);
    return reply;
}

PickListReply ScriptedSessionUi::askPickList(const PickListRequest& request) {
    std::vector<std::string> line = {"picklist", std::to_string(request.fieldNo), request.prompt,
                                     request.options.single ? "single" : "multi", joined(request.selection)};
    for (const PickItem& item : request.items) line.push_back((item.header ? "h:" : "i:") + item.shown);
    log_.push_back(line);
    runOnShow(request);
    PickListReply reply;
    // The preselection stands unless the answer carries indexes, which are passed on as given,
    // unchecked against the item count.
    reply.chosen = request.selection;
    if (const auto answer = boxAnswer()) {
        reply.command = answer->first;
        if (answer->second) reply.chosen = parseIndexes(*answer->second);
    }
    return reply;
}

DateReply ScriptedSessionUi::askDate(const DateRequest& request) {
    log_.push_back({"date", std::to_string(request.fieldNo), request.prompt, request.longStyle ? "L" : "S",
                    dateText(request.day)});
    runOnShow(request);
    DateReply reply{icNone, request.day, request.longStyle};
    if (const auto answer = boxAnswer()) {
        reply.command = answer->first;
        if (const auto& value = answer->second) {
            // Starting the substring at min(2, size) keeps a one-byte value from raising
            // out_of_range; the parsed date is only judged after the shape tests below.
            const QDate date = QDate::fromString(QString::fromStdString(value->substr(std::min<size_t>(2, value->size()))), "yyyy-MM-dd");
            // The tests short-circuit, so index 1 is read only once the value has at least three
            // bytes.
            if (value->size() < 3 || ((*value)[0] != 'L' && (*value)[0] != 'S') || (*value)[1] != ' ' || !date.isValid())
                throw ScriptedAnswerError("L|S YYYY-MM-DD expected: " + *value);
            reply.longStyle = (*value)[0] == 'L';
            reply.day = DayNumberOf(date);
        }
    }
    return reply;
}

// The caption is not logged; a message box consumes a box answer but must carry no value.
TInputSessionCommand ScriptedSessionUi::showMessage(const std::string&, const std::string& title, int fieldNo,
                                                    const std::string& text) {
    log_.push_back({"message", std::to_string(fieldNo), title, text});
    const auto answer = boxAnswer();
    if (!answer) return icNone;
    if (answer->second) throw ScriptedAnswerError("a message box takes no value: " + *answer->second);
    return answer->first;
}

bool ScriptedSessionUi::confirmAbort() {
    log_.push_back({"abort?"});
    // Reads the next line directly rather than through boxAnswer, so running out answers "no"
    // without setting terminating_.
    const auto answer = nextAnswer();
    if (!answer) return false;
    if (*answer != "yes" && *answer != "no") throw ScriptedAnswerError("yes or no expected: " + *answer);
    return *answer == "yes";
}

TInputSessionCommand ScriptedSessionUi::showPreview(const PreviewRequest& request, const PreviewActions& actions) {
    log_.push_back({"preview", std::to_string(request.fieldNo), std::to_string(request.offset), request.text});
    // Starts as icPreview, and the save and restore actions may change it through the reference.
    // The loop ends on ok or cancel, on an action returning true, or when answers run out; a
    // failed save or restore leaves the preview waiting for the next line.
    TInputSessionCommand result = icPreview;
    while (const auto answer = nextAnswer()) {
        if (*answer == "ok" || *answer == "cancel") break;
        if (*answer == "save") {
            if (actions.save(result)) break;
        } else if (*answer == "restore") {
            if (actions.restore(result)) break;
        } else {
            throw ScriptedAnswerError("ok, cancel, save or restore expected: " + *answer);
        }
    }
    return result;
}

std::optional<QString> ScriptedSessionUi::chooseSessionFile(const FileDialogRequest& request) {
    const bool save = request.kind == FileDialogRequest::Kind::Save;
    // The folder is logged in file-system encoding and the answered path decoded from it, so both
    // pass through as bytes.
    log_.push_back({save ? "savedialog" : "opendialog", QFile::encodeName(request.initialFolder).toStdString()});
    const auto answer = nextAnswer();
    if (!answer || *answer == "nofile") return std::nullopt;
    auto [word, path] = splitWord(*answer);
    // "file" with no path, or with an empty one, throws.
    if (word != "file" || !path || path->empty()) throw ScriptedAnswerError("file PATH or nofile expected: " + *answer);
    return QFile::decodeName(QByteArray::fromStdString(*path));
}

void ScriptedSessionUi::showTclError(const std::string& text) {
    log_.push_back({"tclerror", text});
}

void ScriptedSessionUi::showInfo(const std::string& text) {
    log_.push_back({"info", text});
}

void ScriptedSessionUi::setStartText(const std::string& text) {
    log_.push_back({"starttext", text});
}

bool ScriptedTclEvaluator::Eval(const std::string& script) {
    log_.push_back({"tcl", script});
    for (const Rule& rule : rules_) {
        // A pattern of just "*" is a zero-length prefix and matches any script; a script shorter
        // than a prefix matches nothing.
        const bool prefix = !rule.pattern.empty() && rule.pattern.back() == '*';
        const bool match = prefix ? script.compare(0, rule.pattern.size() - 1, rule.pattern, 0,
                                                   rule.pattern.size() - 1) == 0
                                  : script == rule.pattern;
        if (!match) continue;
        // The first matching rule wins; later rules are not tried.
        result_ = rule.result;
        info_ = rule.info;
        return rule.ok;
    }
    result_.clear();
    info_.clear();
    return false;
}

std::string ScriptedTclEvaluator::GetErrorInfo() {
    // Also copies the information into the result, so GetResult after this call returns the same
    // text.
    result_ = info_;
    return info_;
}

std::string EnglishDateFormats::longText(QDate date) const {
    // Both formats pass through toCp1252, giving the byte strings the session works with.
    return toCp1252(date.toString("dddd, MMMM d, yyyy"));
}

std::string EnglishDateFormats::shortText(QDate date) const {
    return toCp1252(date.toString("M/d/yyyy"));
}

} // namespace tv
