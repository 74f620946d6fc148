/*
 * Tests the input session list on its own, with a scripted ui from the session test kit. One group
 * checks the saved stream byte for byte, checks that damaged streams are refused without touching
 * the loaded session, and checks that any failed write raises. The other group walks texts through
 * answers given as strings such as 'next Paris' or 'back'. It then compares the ui's '|'-separated
 * log lines and the final text.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "input/FieldAnswers.h"
#include "input/InputSession.h"
#include "store/core/Exceptions.h"
#include "store/core/Stream.h"
#include "tests/input/SessionTestKit.h"
#include "tests/support/FailingStream.h"
#include "tests/support/TempDir.h"

using namespace tv;
using tv::test::SessionKit;
using tv::test::TempDir;
using tv::test::writeFile;
using Lines = std::vector<std::string>;

namespace {

// Turns pairs of hex digits into bytes, skipping spaces, so the digits must come in pairs.
std::string fromHex(std::string_view hex) {
    std::string bytes;
    for (size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
        i += 2;
    }
    return bytes;
}

// Tcl answering each evaluation with the next of its results (the last one for ever).
class SequenceTcl : public TclEvaluator {
public:
    // results must not be empty: Eval reads the front each time and pops it only while more than
    // one remains, so the last result repeats forever.
    SequenceTcl(SessionLog& log, std::deque<std::string> results) : log_(log), results_(std::move(results)) {}
    std::function<void()> onEval;
    bool HasInterpreter() const override { return true; }
    bool Eval(const std::string& script) override {
        log_.push_back({"tcl", script});
        // The hook runs before the result is taken, which lets a test look at the list in the
        // middle of a walk.
        if (onEval) onEval();
        result_ = results_.front();
        if (results_.size() > 1) results_.pop_front();
        return true;
    }
    std::string GetResult() const override { return result_; }
    std::string GetErrorInfo() override { return ""; }

private:
    SessionLog& log_;
    std::deque<std::string> results_;
    std::string result_;
};

// Two steps as the stream tests use them: an asked free-form step and a new one, at step 1.
void fillTwoSteps(TTVInputList& list) {
    // The list starts with one item, which becomes an asked free-form step. Its tag, answer and
    // snapshot end in zero bytes, so the stream has to keep lengths rather than stop at a zero.
    list.FItems[0]->FKind = ikFreeForm;
    list.FItems[0]->FTag = std::string("{@INPUT}\0", 9);
    list.FItems[0]->FAnswer = std::string("ab\0", 3);
    list.FItems[0]->FSnapshot = std::string("x\0", 2);
    // The second item is new and empty, and FStep points at it.
    list.FItems.push_back(std::make_unique<TTVInputListItem>(&list));
    list.FStep = 1;
}

const char kTwoStepsHex[] =
    "04000000 04000000 02000000 04000000 01000000"
    " 04000000 01000000 01 04000000 00000000 04000000 00000000"
    " 09000000 7B40494E5055547D00 03000000 616200 02000000 7800"
    " 04000000 01000000 00 04000000 00000000 04000000 00000000 00000000 00000000 00000000";

} // namespace

TEST(InputSessionStream, WritesAndReadsTheStepsByteForByte) {
    TTVInputList list;
    fillTwoSteps(list);
    MemoryStream out;
    list.SaveToStream(out);
    // The saved bytes must match the table exactly.
    EXPECT_EQ(out.data(), fromHex(kTwoStepsHex));

    // Bytes behind the last record are not read; a length below zero is an empty stream.
    std::string bytes = fromHex(kTwoStepsHex) + "tail";
    bytes.replace(bytes.size() - 4 - 12, 4, fromHex("FFFFFFFF"));
    TTVInputList copy;
    MemoryStream in(bytes);
    copy.LoadFromStream(in);
    // Only the four 'tail' bytes are left unread.
    EXPECT_EQ(in.remaining(), 4);
    ASSERT_EQ(copy.FItems.size(), 2u);
    EXPECT_EQ(copy.FStep, 1);
    EXPECT_EQ(copy.FItems[0]->FKind, ikFreeForm);
    EXPECT_EQ(copy.FItems[0]->FTag, list.FItems[0]->FTag);
    EXPECT_EQ(copy.FItems[0]->FAnswer, list.FItems[0]->FAnswer);
    EXPECT_EQ(copy.FItems[0]->FSnapshot, list.FItems[0]->FSnapshot);
    EXPECT_EQ(copy.FItems[1]->FTag, "");
    // Loaded items take the new list as their owner.
    EXPECT_EQ(copy.FItems[1]->FOwner, &copy);
}

TEST(InputSessionStream, RefusesDamagedStreamsAndKeepsTheSession) {
    const std::string good = fromHex(kTwoStepsHex);
    // Copies the good bytes and writes a hex patch over them at the given offset.
    auto with = [&](size_t offset, const char* hex) {
        std::string bytes = good;
        const std::string patch = fromHex(hex);
        bytes.replace(offset, patch.size(), patch);
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"first size", with(0, "05000000")},
        {"value at offset 4", with(4, "05000000")},
        {"no steps", with(8, "00000000")},
        {"negative count", with(8, "FFFFFFFF")},
        {"size before the step", with(12, "08000000")},
        {"step equals count", with(16, "02000000")},
        {"negative step", with(16, "FFFFFFFF")},
        {"record size", with(20, "03000000")},
        {"kind size", with(24, "02000000")},
        {"reserved size", with(29, "08000000")},
        {"tag longer than the rest", with(45, "FFFFFF7F")},
        {"cut in a record", good.substr(0, 60)},
        {"cut before a length", good.substr(0, good.size() - 2)},
        {"more steps than bytes", with(8, "FFFFFF7F")},
    };
    // Every case must throw the one restore error, and the list must keep its single 'keep' item
    // and step 0. Loading either succeeds fully or leaves the session alone.
    for (const Case& c : cases) {
        TTVInputList list;
        list.FItems[0]->FTag = "keep";
        MemoryStream in(c.bytes);
        try {
            list.LoadFromStream(in);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Error restoring Input Session") << c.name;
        }
        ASSERT_EQ(list.FItems.size(), 1u) << c.name;
        EXPECT_EQ(list.FItems[0]->FTag, "keep") << c.name;
        EXPECT_EQ(list.FStep, 0) << c.name;
    }
}

TEST(InputSessionStream, AnyShortWriteRaises) {
    TTVInputList list;
    fillTwoSteps(list);
    // FailingStream accepts that many bytes and then fails; at each of these cut points the save
    // raises EWriteError with the same text.
    for (int64_t allowed : {0, 10, 20, 40, 90}) {
        MemoryStream target;
        tv::test::FailingStream failing(target, allowed);
        try {
            list.SaveToStream(failing);
            ADD_FAILURE() << allowed;
        } catch (const EWriteError& e) {
            EXPECT_STREQ(e.what(), "Error writing to stream (out of memory?)") << allowed;
        }
    }
}

TEST(InputSessionWalk, AnswersReplaceTagsAndVariables) {
    struct Case {
        std::string text;
        Lines answers;
        Lines log;
        std::string final;
    };
    // Log lines give the kind, the field number, the prompt and the opening state. Variables match
    // their tag's name regardless of case. Without @GROUP, a leading '*' is a plain item, and a
    // multi answer 'next 2 1' is written in list order joined by ', '. A date prompt joins its
    // lines with a space, and @LONG picks the long style. An @INPUTMSG shows its trimmed text
    // under User Message and leaves nothing in the text.
    const std::vector<Case> cases = {
        {"{@input(City) Where?} {city}/{CITY}", {"next Paris"}, {"freeform|1|Where?|"}, "Paris Paris/Paris"},
        {"{@INPUT(c) Color @SINGLE\r\nRed\r\n*Warm\r\nBlue\r\n} {c}", {"next"},
         {"picklist|1|Color|single|0|i:Red|i:*Warm|i:Blue"}, "Red Red"},
        {"{@INPUT L @GROUP\r\n*H\r\na\r\nb\r\n}.", {"next 2 1"}, {"picklist|1|L|multi|-|h:H|i:a|i:b"}, "a, b."},
        {"{@INPUTDATE(d) Due\r\ndate @LONG} {d}", {"next"}, {"date|1|Due date|L|2024-03-05"},
         "Tuesday, March 5, 2024 Tuesday, March 5, 2024"},
        {"{@INPUTDATE}", {"next L 2023-12-31"}, {"date|1||S|2024-03-05"}, "Sunday, December 31, 2023"},
        {"{@INPUTMSG  Hello }X", {"next"}, {"message|1|User Message|Hello"}, "X"},
        // A free-form answer holding a tag brings it in, to be asked next.
        {"{@INPUT A} end", {"next {@INPUT B}", "next b"}, {"freeform|1|A|", "freeform|2|B|"}, "b end"},
        // An unclosed candidate stays as text.
        {"{@INPUT open {@INPUT Q}", {"next q"}, {"freeform|1|Q|"}, "{@INPUT open q"},
    };
    for (const Case& c : cases) {
        SessionKit kit;
        EXPECT_EQ(kit.walk(c.text, c.answers), icDone) << c.text;
        EXPECT_EQ(kit.lines(), c.log) << c.text;
        EXPECT_EQ(kit.memo.text(), c.final) << c.text;
        EXPECT_TRUE(kit.memo.modified()) << c.text;
        EXPECT_EQ(kit.ui->walksEnded(), 1) << c.text;
        // IsWalking is false once Run has returned.
        EXPECT_FALSE(kit.list.IsWalking());
    }

    // A text without tags clears the stale first item, asks nothing and leaves the memo
    // unmodified.
    SessionKit empty;
    empty.list.FItems[0]->FTag = "old";
    empty.list.FItems[0]->FAnswer = "old";
    EXPECT_EQ(empty.walk("no tags", {}), icDone);
    EXPECT_EQ(empty.list.FItems[0]->FTag, "");
    EXPECT_EQ(empty.list.FItems[0]->FAnswer, "");
    EXPECT_FALSE(empty.list.HasUserFields());
    EXPECT_FALSE(empty.memo.modified());
}

TEST(InputSessionWalk, BackPassesFileAndTclStepsAndReopensAnswers) {
    TempDir dir;
    writeFile(dir.file("a.txt"), "A");
    SessionKit kit;
    kit.currentFile = dir.file("dict.tpf");
    // The file is read silently as field 1, then date 2, name 3 and list 4 are asked. Three Backs
    // go from 4 to 3 to 2 to the file, which is read again before the date is asked anew. 'next 1'
    // picks y, and Back from End reopens the list with 1 selected.
    EXPECT_EQ(kit.walk("{@INPUTFILE a.txt}{@INPUTDATE When}{@INPUT(n) Name}{@INPUT L\r\nx\r\ny\r\n}{@INPUT End}",
                       {"next S 2024-01-02", "next Bob", "back", "back", "back", "next", "next", "next 1", "back",
                        "next", "next e"}),
              icDone);
    EXPECT_EQ(kit.lines(), (Lines{"date|2|When|S|2024-03-05", "freeform|3|Name|", "picklist|4|L|multi|-|i:x|i:y",
                                  "freeform|3|Name|Bob",
                                  // Back from field 3 stops at field 2; from field 2 at the file, read again.
                                  "date|2|When|S|2024-01-02", "date|2|When|S|2024-01-02",
                                  "freeform|3|Name|Bob", "picklist|4|L|multi|-|i:x|i:y", "freeform|5|End|",
                                  "picklist|4|L|multi|1|i:x|i:y", "freeform|5|End|"}));
    EXPECT_EQ(kit.memo.text(), "A1/2/2024Bobye");
    EXPECT_TRUE(kit.list.HasUserFields());
    // FDateCount ends at 3, the same as the number of date asks in the log.
    EXPECT_EQ(kit.list.FDateCount, 3);
}

TEST(InputSessionWalk, TclFieldsAnswerGoBackRestartOrCancel) {
    {
        SessionKit kit;
        // The first evaluation returns TV_BACK; with no field before it, the Tcl field runs again
        // and then gets v.
        kit.tcl = std::make_unique<SequenceTcl>(kit.log, std::deque<std::string>{"TV_BACK", "v"});
        EXPECT_EQ(kit.walk("{@INPUTTCL go}{@INPUT X}", {"next y"}), icDone);
        EXPECT_EQ(kit.lines(), (Lines{"tcl|go", "tcl|go", "freeform|2|X|"}));
        EXPECT_EQ(kit.memo.text(), "vy");
    }
    struct Case {
        Lines answers;
        TInputSessionCommand result;
        Lines log;
        std::string final;
    };
    // TV_CANCEL asks whether to abort: No goes on to the next field, and Yes cancels and leaves
    // the text as it was.
    const std::vector<Case> cancels = {
        {{"no", "next x"}, icDone, {"tcl|c", "abort?", "freeform|2|X|"}, "x"},
        {{"yes"}, icCancel, {"tcl|c", "abort?"}, "{@INPUTTCL c}{@INPUT X}"},
    };
    for (const Case& c : cancels) {
        SessionKit kit;
        kit.rules = {{"c", true, "TV_CANCEL", ""}};
        EXPECT_EQ(kit.walk("{@INPUTTCL c}{@INPUT X}", c.answers), c.result);
        EXPECT_EQ(kit.lines(), c.log);
        EXPECT_EQ(kit.memo.text(), c.final);
    }
    SessionKit failing;
    // The body keeps its "(name)"; the variable still takes the (empty) answer.
    failing.rules = {{"(r) c*", false, "bad", "trace"}};
    EXPECT_EQ(failing.walk("{@INPUTTCL(r) c d}[{r}]", {"next"}), icDone);
    // The failure is shown as a message titled @INPUTTCL ERROR!, laid out as the result, a STACK
    // TRACE line and the error info, joined by CRLF.
    EXPECT_EQ(failing.lines(), (Lines{"tcl|(r) c d", "message|1|@INPUTTCL ERROR!|bad\r\nSTACK TRACE:\r\ntrace"}));
    EXPECT_EQ(failing.memo.text(), "[]");

    SessionKit none;   // no interpreter: the error text carries its load error
    EXPECT_EQ(none.walk("{@INPUTTCL x}", {"next"}), icDone);
    EXPECT_EQ(none.lines(), (Lines{"message|1|@INPUTTCL ERROR!|\r\nSTACK TRACE:\r\nno Tcl"}));
}

TEST(InputSessionWalk, EndlessAndExplodingWalksEnd) {
    {
        // Tcl fields that keep going back show the user nothing; the guard ends the round.
        SessionKit kit;
        // a yields 1 and b goes back to a, forever; after kMaxAsksWithoutUser evaluations without
        // user input, the walk stops with icTooMany.
        kit.rules = {{"a", true, "1", ""}, {"b", true, "TV_BACK", ""}};
        EXPECT_EQ(kit.walk("{@INPUTTCL a}{@INPUTTCL b}", {}), icTooMany);
        EXPECT_EQ(kit.lines().size(), static_cast<size_t>(kMaxAsksWithoutUser));
        EXPECT_EQ(kit.ui->walksEnded(), 1);
    }
    {
        // Restarting at the first field loops as well.
        SessionKit kit;
        // 2500 results outlast the guard.
        kit.tcl = std::make_unique<SequenceTcl>(kit.log, std::deque<std::string>(2500, "TV_RESTART"));
        EXPECT_EQ(kit.walk("{@INPUTTCL r}", {}), icTooMany);
        EXPECT_EQ(kit.lines().size(), static_cast<size_t>(kMaxAsksWithoutUser));
    }
    TempDir dir;
    {
        // A file that includes itself: the 2001st Next ends the walk.
        writeFile(dir.file("self.txt"), "x{@INPUTFILE self.txt}");
        SessionKit kit;
        kit.currentFile = dir.file("d.tpf");
        EXPECT_EQ(kit.walk("{@INPUTFILE self.txt}", {}), icTooMany);
        EXPECT_EQ(kit.list.FItems.size(), static_cast<size_t>(kMaxInputStep + 1));
        // The text keeps the x's inserted so far, followed by the last tag, which is never
        // expanded.
        EXPECT_EQ(kit.memo.text(), std::string(kMaxInputStep + 1, 'x') + "{@INPUTFILE self.txt}");
    }
    {
        // A Next that would take the text past the limit leaves it as it was.
        writeFile(dir.file("big.txt"), std::string(kSessionTextLimit / 2 + 1, 'a'));
        SessionKit kit;
        kit.currentFile = dir.file("d.tpf");
        const std::string text = "{@INPUTFILE(v) big.txt}{v}";
        EXPECT_EQ(kit.walk(text, {}), icTooMany);
        EXPECT_EQ(kit.memo.text(), text);
        EXPECT_FALSE(kit.memo.modified());
    }
    {
        SessionKit kit;   // the program ends while a box waits
        // After its one ask the walk ends as cancelled, and the ui still sees the walk end exactly
        // once.
        EXPECT_EQ(kit.walk("{@INPUT A}", {}), icCancel);
        EXPECT_EQ(kit.lines(), (Lines{"freeform|1|A|"}));
        EXPECT_EQ(kit.ui->walksEnded(), 1);
    }
}

TEST(InputSessionWalk, FileFieldsReadTheirFileOrReportIt) {
    TempDir dir;
    const char lines[] = "one\rtwo\nthree\r\n\0after";
    writeFile(dir.file("lines.txt"), std::string(lines, sizeof lines - 1));
    SessionKit kit;
    kit.currentFile = dir.file("d.tpf");
    kit.rules = {{"prep", true, "", ""}};
    // Breaks become CRLF and reading stops at the zero. The @ONSHOW script is the only evaluation,
    // and a file field alone asks the user nothing.
    EXPECT_EQ(kit.walk("{@INPUTFILE(f) \"lines.txt\" @ONSHOW=\"prep\"}|{f}", {}), icDone);
    EXPECT_EQ(kit.lines(), (Lines{"tcl|prep"}));
    EXPECT_EQ(kit.memo.text(), "one\r\ntwo\r\nthree\r\n|one\r\ntwo\r\nthree\r\n");
    EXPECT_FALSE(kit.list.HasUserFields());

    SessionKit missing;
    missing.currentFile = dir.file("d.tpf");
    EXPECT_EQ(missing.walk("{@INPUTFILE  missing.txt }<", {"next"}), icDone);
    // The error repeats the tag with its extra spaces removed and gives the missing file's full
    // path; the tag is then removed from the text.
    EXPECT_EQ(missing.lines(), (Lines{"message|1|ERROR!|An error occurred while executing the tag\r\n"
                                      "{@INPUTFILE missing.txt}\r\n\r\nUnable to open the input file\r\n" +
                                      dir.file("missing.txt")}));
    EXPECT_EQ(missing.memo.text(), "<");
}

TEST(InputSessionWalk, PreviewReturnsToTheSameFieldWithoutTrace) {
    SessionKit kit;
    // 'preview Bob' shows the text with Bob in place and later fields as placeholders. 'ok' closes
    // the preview, and field 1 is asked again with Bob.
    EXPECT_EQ(kit.walk("Hi {@INPUT(n) Name} is {n}. {@INPUT Age}", {"preview Bob", "ok", "next", "next 9"}), icDone);
    EXPECT_EQ(kit.lines(), (Lines{"freeform|1|Name|", "preview|1|3|Hi Bob is Bob. {@INPUT FIELD #2}",
                                  "freeform|1|Name|Bob", "freeform|2|Age|"}));
    EXPECT_EQ(kit.memo.text(), "Hi Bob is Bob. 9");
}

TEST(InputSessionWalk, FreeFormTagsShowAsPlaceholdersWhileTheReviewWindowExists) {
    SessionKit kit;
    kit.review = "";
    // Setting kit.review means a review window exists. The answer's tag becomes field 2, and going
    // back shows it in field 1's answer as placeholder #2. After Next it is asked again, so B
    // becomes field 3.
    EXPECT_EQ(kit.walk("{@INPUT A}{@INPUT B}", {"next x{@INPUT Name}", "back", "next", "next n", "next b"}), icDone);
    EXPECT_EQ(kit.lines(), (Lines{"freeform|1|A|", "freeform|2|Name|", "freeform|1|A|x{@INPUT FIELD #2}",
                                  "freeform|2|Name|", "freeform|3|B|"}));
    EXPECT_EQ(kit.memo.text(), "xnb");
}

TEST(InputSessionWalk, IsWalkingOnlyDuringRun) {
    SessionKit kit;
    auto tcl = std::make_unique<SequenceTcl>(kit.log, std::deque<std::string>{"v"});
    bool walking = false;
    // The hook records IsWalking during an evaluation that happens inside Run.
    tcl->onEval = [&] { walking = kit.list.IsWalking(); };
    kit.tcl = std::move(tcl);
    EXPECT_EQ(kit.walk("{@INPUTTCL x}", {}), icDone);
    EXPECT_TRUE(walking);
    EXPECT_FALSE(kit.list.IsWalking());
}
