#pragma once
// A session over a plain memo with the scripted windows, Tcl rules and a fixed today: one walk
// per call, its log as lines of fields joined by "|".
#include <QDate>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/InputSession.h"
#include "input/ScriptedSessionUi.h"
#include "input/SessionContext.h"
#include "input/SessionMemo.h"
#include "store/core/IniFile.h"

namespace tv::test {

struct SessionKit {
    SessionLog log;
    std::vector<ScriptedTclEvaluator::Rule> rules;
    std::optional<std::string> review;
    std::string currentFile;
    IniFile* ini = nullptr;
    EnglishDateFormats dates{QDate(2024, 3, 5)};
    PlainSessionMemo memo;
    TTVInputList list;
    std::unique_ptr<TclEvaluator> tcl;   // a test's own; else the rules, or none without rules
    std::unique_ptr<ScriptedSessionUi> ui;

    TInputSessionCommand walk(const std::string& text, std::vector<std::string> answers) {
        memo.setText(text);
        return again(std::move(answers));
    }
    // Walks on over the memo as it stands, from the list's current step.
    TInputSessionCommand again(std::vector<std::string> answers) {
        if (!tcl) {
            if (rules.empty()) tcl = std::make_unique<NoTclInterpreter>("no Tcl");
            else tcl = std::make_unique<ScriptedTclEvaluator>(rules, log);
        }
        ui = std::make_unique<ScriptedSessionUi>(std::move(answers), log, *tcl, review);
        SessionContext context{*ui, *tcl, dates, currentFile, ini};
        return list.Run(memo, context);
    }
    // The log so far, and emptied.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& fields : log) {
            std::string line;
            for (const std::string& f : fields) line += (line.empty() ? "" : "|") + f;
            out.push_back(line);
        }
        log.clear();
        return out;
    }
};

} // namespace tv::test
