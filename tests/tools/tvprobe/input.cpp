// input tag TEXT: the first input tag of TEXT as the session reads it.
// input walk [options] TEXT: a whole session over TEXT with scripted answers, logged as it goes.
// input tpi-dump FILE: a session file decoded and loaded as a restore does.
// Texts are text arguments; printed texts are escaped; fields are separated by one TAB.
#include <QDate>
#include <memory>
#include <optional>
#include <ostream>

#include "input/InputSession.h"
#include "input/InputTags.h"
#include "input/ScriptedSessionUi.h"
#include "input/SessionContext.h"
#include "input/SessionFiles.h"
#include "input/SessionMemo.h"
#include "store/core/Exceptions.h"
#include "store/core/IniFile.h"
#include "store/core/TextUtils.h"
#include "tests/tools/tvprobe/Probe.h"

namespace {

using tvprobe::escapedText;
using tvprobe::UsageError;

// Each field is escaped, and a TAB goes before every field but the first, so an empty vector
// prints only a line break.
void printLine(std::ostream& out, const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) out << (i ? "\t" : "") << escapedText(fields[i]);
    out << "\n";
}

// Maps each tag kind to the lowercase word the output uses; the "?" after the switch is reached
// only by a value outside the named kinds.
const char* kindName(tv::InputTagKind kind) {
    switch (kind) {
    case tv::InputTagKind::FreeForm: return "freeform";
    case tv::InputTagKind::PickList: return "picklist";
    case tv::InputTagKind::Date: return "date";
    case tv::InputTagKind::File: return "file";
    case tv::InputTagKind::Tcl: return "tcl";
    case tv::InputTagKind::Message: return "message";
    }
    return "?";
}

// The words follow the order that InputTagOptionOrder gives for this kind, and an option appears
// only when it is set, so a tag with no options prints just "options".
std::vector<std::string> optionWords(const tv::InputTagOptions& o, tv::InputTagKind kind) {
    std::vector<std::string> words = {"options"};
    for (std::string_view name : tv::InputTagOptionOrder(kind)) {
        // SEP and ONSHOW carry their text after "=", for example "sep=;" when the separator is
        // ";"; the other options print as a bare word.
        if (name == "SINGLE" && o.single) words.push_back("single");
        else if (name == "GROUPPRINT" && o.groupPrint) words.push_back("groupprint");
        else if (name == "GROUPBOLD" && o.groupBold) words.push_back("groupbold");
        else if (name == "GROUP" && o.group) words.push_back("group");
        else if (name == "AUTONUMBER" && o.autonumber) words.push_back("autonumber");
        else if (name == "SEP" && o.separator) words.push_back("sep=" + *o.separator);
        else if (name == "ONSHOW" && o.onShow) words.push_back("onshow=" + *o.onShow);
        else if (name == "WANTRETURNS" && o.wantReturns) words.push_back("wantreturns");
        else if (name == "LONG" && o.longDate) words.push_back("long");
    }
    return words;
}

// args[0] is "tag" and args[1] the text; the tag is parsed from its own substring, so the printed
// start and length refer to the whole text.
int tag(const tvprobe::Args& args, std::ostream& out) {
    if (args.size() != 2) throw UsageError("one text expected");
    const std::string text = tvprobe::parseText(args[1]);
    const auto span = tv::FindFirstInputTag(text);
    // A text with no input tag is not an error: it prints "none" and succeeds.
    if (!span) {
        out << "none\n";
        return 0;
    }
    const std::string tagText = text.substr(span->start, span->length);
    const tv::InputTagHead head = tv::ParseInputTagHead(tagText, span->kind);
    // The options are taken from a copy of the head's prompt, and the "prompt" line prints
    // whatever the later steps leave in that copy.
    std::string prompt = head.prompt;
    const tv::InputTagOptions options = tv::TakeInputTagOptions(prompt, span->kind);
    // For file tags, quotes are stripped only after the options are removed; for Tcl and message
    // tags the head's prompt is dropped and the tag body is printed in its place.
    if (span->kind == tv::InputTagKind::File) tv::StripQuotes(prompt);
    if (span->kind == tv::InputTagKind::Tcl || span->kind == tv::InputTagKind::Message)
        prompt = tv::InputTagBody(tagText);
    printLine(out, {"tag", std::to_string(span->start), std::to_string(span->length), kindName(span->kind)});
    printLine(out, {"token", head.token});
    printLine(out, {"prompt", prompt});
    printLine(out, optionWords(options, span->kind));
    // Pick-list items are read from the whole tag text with the parsed options, so each item line
    // shows its index, whether it is a header, its shown text and its output text, followed by the
    // separator in use.
    if (span->kind == tv::InputTagKind::PickList) {
        const std::vector<tv::PickItem> items = tv::ReadPickItems(tagText, options);
        for (size_t i = 0; i < items.size(); ++i)
            printLine(out, {"item", std::to_string(i), items[i].header ? "header" : "item", items[i].shown,
                            items[i].output});
        printLine(out, {"separator", options.separatorText()});
    }
    return 0;
}

// Only the strict YYYY-MM-DD form is accepted; text that is malformed or not a real calendar day
// is a usage error.
QDate parseDate(const std::string& text) {
    const QDate date = QDate::fromString(QString::fromStdString(text), "yyyy-MM-dd");
    if (!date.isValid()) throw UsageError("YYYY-MM-DD expected: " + text);
    return date;
}

// Any other result, including icNone, prints as "?".
const char* resultName(tv::TInputSessionCommand result) {
    switch (result) {
    case tv::icDone: return "done";
    case tv::icCancel: return "cancel";
    case tv::icTooMany: return "toomany";
    default: return "?";
    }
}

// Options are read from index 1 up to the last argument, which is always the session text.
int walk(const tvprobe::Args& args, std::ostream& out) {
    std::string dict;
    QDate today = QDate::currentDate();
    std::optional<tv::IniFile> ini;
    std::optional<std::string> review;
    std::vector<tv::ScriptedTclEvaluator::Rule> rules;
    std::vector<std::string> answers;
    size_t i = 1;
    // Each call moves i onto the value it returns, so --tcl-error, which calls it three times,
    // consumes three arguments.
    auto value = [&](const std::string& option) -> const std::string& {
        if (i + 1 >= args.size()) throw UsageError(option + " needs a value");
        return args[++i];
    };
    // The loop stops before the last argument, but an option's value may still consume it; the
    // check after the loop reports that case.
    for (; i + 1 < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--dict") dict = value(option);
        else if (option == "--today") today = parseDate(value(option));
        else if (option == "--ini") ini.emplace(value(option));
        else if (option == "--review") review = tvprobe::parseText(value(option));
        else if (option == "--answer") answers.push_back(tvprobe::parseText(value(option)));
        else if (option == "--tcl-ok" || option == "--tcl-error") {
            // The rule's ok flag is true only for --tcl-ok; only error rules read a third value,
            // the info text.
            tv::ScriptedTclEvaluator::Rule rule;
            rule.ok = option == "--tcl-ok";
            rule.pattern = tvprobe::parseText(value(option));
            rule.result = tvprobe::parseText(value(option));
            if (!rule.ok) rule.info = tvprobe::parseText(value(option));
            rules.push_back(rule);
        } else {
            throw UsageError("unknown option " + option);
        }
    }
    // Exactly one argument must remain, and it is taken as the text; for example "walk --dict X"
    // leaves i at 3 and fails.
    if (i != args.size() - 1) throw UsageError("one text expected last");

    tv::SessionLog log;
    std::unique_ptr<tv::TclEvaluator> tcl;
    // Without rules, every Tcl call goes to a NoTclInterpreter; with rules, the scripted evaluator
    // is handed the same log as the UI.
    if (rules.empty()) tcl = std::make_unique<tv::NoTclInterpreter>("no Tcl interpreter");
    else tcl = std::make_unique<tv::ScriptedTclEvaluator>(rules, log);
    tv::ScriptedSessionUi ui(answers, log, *tcl, review);
    tv::EnglishDateFormats dates(today);
    // The context holds references to ui, tcl and dates, so these locals must outlive the Run call
    // below; it gets a null INI pointer when --ini is not given.
    tv::SessionContext context{ui, *tcl, dates, dict, ini ? &*ini : nullptr};
    tv::PlainSessionMemo memo;
    memo.setText(tvprobe::parseText(args.back()));
    tv::TTVInputList list;
    auto printLog = [&] {
        for (const auto& fields : log) printLine(out, fields);
    };
    // This starts as icNone because Run assigns it inside the try.
    tv::TInputSessionCommand result = tv::icNone;
    try {
        result = list.Run(memo, context);
    } catch (const tv::ScriptedAnswerError& e) {
        printLog();
        throw UsageError(e.what());
    } catch (const tv::Exception&) {
        printLog();
        throw;
    }
    printLog();
    // The end line gives the result name, then 1/0 for whether the list has user fields and 1/0
    // for whether the memo text changed; the final text follows.
    printLine(out, {"end", resultName(result), list.HasUserFields() ? "1" : "0", memo.modified() ? "1" : "0"});
    printLine(out, {"text", memo.text()});
    return 0;
}

// The file's bytes are hex-decoded and loaded into a fresh list, as a restore does, and the lines
// below report what was loaded.
int tpiDump(const tvprobe::Args& args, std::ostream& out) {
    if (args.size() != 2) throw UsageError("one file expected");
    tv::TTVInputList list;
    tv::LoadSessionBytes(list, tv::DecodeSessionHex(tv::ReadSessionFileBytes(args[1])));
    // Each step line is written directly rather than through printLine, because the answer is
    // printed as hex bytes and the kind as a number, neither of them escaped.
    printLine(out, {"session", std::to_string(list.FItems.size()), std::to_string(list.FStep)});
    for (size_t n = 0; n < list.FItems.size(); ++n) {
        const tv::TTVInputListItem& item = *list.FItems[n];
        out << "step\t" << n << "\t" << int(item.FKind) << "\t" << escapedText(item.FTag) << "\t"
            << tvprobe::hexBytes(item.FAnswer) << "\t" << escapedText(item.FSnapshot) << "\n";
    }
    // The review line appears only when the loaded review text is not empty.
    if (!list.FReviewText.empty()) printLine(out, {"review", list.FReviewText});
    return 0;
}

// Each subcommand receives the full argument list, including its own name, so its arguments start
// at index 1.
int input(const tvprobe::Args& args, std::ostream& out) {
    if (args.empty()) throw UsageError("tag, walk or tpi-dump expected");
    if (args[0] == "tag") return tag(args, out);
    if (args[0] == "walk") return walk(args, out);
    if (args[0] == "tpi-dump") return tpiDump(args, out);
    throw UsageError("unknown input command " + args[0]);
}

} // namespace

TVPROBE_COMMAND("input",
                "tag TEXT | walk [--dict FILE] [--today YYYY-MM-DD] [--ini FILE] [--review TEXT] "
                "[--tcl-ok PATTERN RESULT]... [--tcl-error PATTERN RESULT INFO]... [--answer LINE]... TEXT | "
                "tpi-dump FILE",
                input);
