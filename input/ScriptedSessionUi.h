#pragma once
// Stand-ins for the session's windows and for Tcl, driven by answer lines and writing what they
// are asked into a log: for tests and the probe. Each log line is its fields (byte strings).
//
// Answers, one per box, question or dialog, in order:
// - a box: COMMAND [VALUE], COMMAND one of next back restart preview save restore cancel; VALUE
//   the free-form text (none: keep what the box shows), pick indexes (0-based, blank-separated,
//   or "-") or "L|S YYYY-MM-DD"; message boxes take no value;
// - the abort question: yes or no; the preview: ok, cancel, save or restore; the file dialogs:
//   "file PATH" or nofile.
// With no answer left a box returns icNone and terminating() turns true.
#include <QDate>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "input/DateFormats.h"
#include "input/SessionUi.h"
#include "scripting/TclEvaluator.h"

namespace tv {

using SessionLog = std::vector<std::vector<std::string>>;

// An answer that does not fit what was asked.
struct ScriptedAnswerError : std::runtime_error {
    explicit ScriptedAnswerError(const std::string& what) : std::runtime_error(what) {}
};

class ScriptedSessionUi : public SessionUi {
public:
    // tcl runs the boxes' @ONSHOW scripts; a review text makes the review window exist and show it.
    ScriptedSessionUi(std::vector<std::string> answers, SessionLog& log, TclEvaluator& tcl,
                      std::optional<std::string> reviewText = std::nullopt);

    FreeFormReply askFreeForm(const FreeFormRequest& request) override;
    PickListReply askPickList(const PickListRequest& request) override;
    DateReply askDate(const DateRequest& request) override;
    TInputSessionCommand showMessage(const std::string& caption, const std::string& title, int fieldNo,
                                     const std::string& text) override;
    bool confirmAbort() override;
    TInputSessionCommand showPreview(const PreviewRequest& request, const PreviewActions& actions) override;
    std::optional<QString> chooseSessionFile(const FileDialogRequest& request) override;
    void showTclError(const std::string& text) override;
    void showInfo(const std::string& text) override;
    bool reviewWindowExists() const override { return reviewText_.has_value(); }
    void setStartText(const std::string& text) override;
    std::optional<std::string> shownReviewText() const override { return reviewText_; }
    bool terminating() const override { return terminating_; }
    void walkEnded() override { ++walksEnded_; }

    int walksEnded() const { return walksEnded_; }
    size_t answersLeft() const { return answers_.size() - next_; }

private:
    std::optional<std::string> nextAnswer();
    // The command of a box's answer and its value; none when no answer is left.
    std::optional<std::pair<TInputSessionCommand, std::optional<std::string>>> boxAnswer();
    void runOnShow(const FieldRequest& request);

    std::vector<std::string> answers_;
    size_t next_ = 0;
    SessionLog& log_;
    TclEvaluator& tcl_;
    std::optional<std::string> reviewText_;
    bool terminating_ = false;
    int walksEnded_ = 0;
};

// Tcl whose scripts are answered by rules tried in order; a pattern ending in "*" matches by
// prefix. A script no rule matches fails with an empty result and error information. Every
// evaluation is logged as "tcl", SCRIPT.
class ScriptedTclEvaluator : public TclEvaluator {
public:
    struct Rule {
        std::string pattern;
        bool ok = true;
        std::string result;
        std::string info;
    };
    ScriptedTclEvaluator(std::vector<Rule> rules, SessionLog& log) : rules_(std::move(rules)), log_(log) {}

    bool HasInterpreter() const override { return true; }
    bool Eval(const std::string& script) override;
    std::string GetResult() const override { return result_; }
    std::string GetErrorInfo() override;

private:
    std::vector<Rule> rules_;
    SessionLog& log_;
    std::string result_;
    std::string info_;
};

// Dates in English: short M/d/yyyy, long "dddd, MMMM d, yyyy", and a fixed today.
class EnglishDateFormats : public DateFormats {
public:
    explicit EnglishDateFormats(QDate today) : today_(today) {}
    std::string longText(QDate date) const override;
    std::string shortText(QDate date) const override;
    QDate today() const override { return today_; }

private:
    QDate today_;
};

} // namespace tv
