// A whole input session over a text, every box, question and dialog answered from a script:
// the input is the answer lines, a zero byte, then the text. A session file named in an answer
// is always one of the scratch folder.
#include <QDate>

#include "fuzz/FuzzSupport.h"
#include "input/InputSession.h"
#include "input/ScriptedSessionUi.h"
#include "input/SessionContext.h"
#include "input/SessionMemo.h"
#include "store/core/Exceptions.h"

namespace {

using namespace tv;
using namespace tv::fuzz;

std::vector<std::string> answersOf(std::string_view script) {
    std::vector<std::string> answers = SplitLines(script);
    for (std::string& answer : answers) {
        if (answer.starts_with("file ")) answer = "file " + ScratchFolder() + "session.tpi";
    }
    return answers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [script, text] = SplitAt(BytesOf(data, size), '\0');
    SessionLog log;
    NoTclInterpreter tcl("no Tcl interpreter");
    ScriptedSessionUi ui(answersOf(script), log, tcl);
    const EnglishDateFormats dates(QDate(2024, 2, 29));
    SessionContext context{ui, tcl, dates, "", nullptr};
    PlainSessionMemo memo(std::string{text});
    TTVInputList list;
    TInputSessionCommand result = icNone;
    try {
        result = list.Run(memo, context);
    } catch (const ScriptedAnswerError&) {
        result = icCancel;   // the script did not fit what was asked
    } catch (const Exception&) {
        result = icCancel;   // a session file that could not be read or written
    }
    FUZZ_CHECK(result == icDone || result == icCancel || result == icTooMany);
    FUZZ_CHECK(ui.walksEnded() == 1 && !list.IsWalking());
    FUZZ_CHECK(memo.text().size() <= std::max(text.size(), kSessionTextLimit));
    return 0;
}
