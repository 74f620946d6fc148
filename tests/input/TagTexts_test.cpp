/*
 * Checks the plain text helpers behind the tag dialogs: building tag text from a dialog's answer,
 * scanning text for variable captions, turning a masked edit's text into a variable name,
 * shortening a browsed path against the dictionary's folder, and counting pick-list lines. Every
 * test loops over a table of cases and labels a failure with the case's name or input.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "input/TagTexts.h"

using namespace tv;

TEST(TagTexts, InputTagFromTheDialogsAnswer) {
    struct Case {
        const char* name;
        InputTagAnswer answer;
        std::string expected;
    };
    // The fourth flag chooses between @SINGLE and a written separator: false gives @SINGLE and the
    // separator is left out.
    InputTagAnswer single{"colour", "Colour", {"red", "blue"}, false, false, false, ""};
    InputTagAnswer everything{"x", "Pick", {"a"}, true, true, true, ";"};
    // The pick-list options count only with a line in the list.
    InputTagAnswer noLines{"name", "", {}, false, true, true, ";"};
    // No variable, prompt or lines gives the bare keyword, and the unused separator is left out.
    InputTagAnswer bare{"", "", {}, true, false, false, ", "};
    InputTagAnswer defaults{"", "Prompt", {"one"}, true, false, false, ", "};
    const std::vector<Case> cases = {
        {"single", single, "{@INPUT(colour) Colour @SINGLE\r\nred\r\nblue\r\n}"},
        {"every option", everything, "{@INPUT(x) Pick @GROUP @AUTONUMBER @SEP=\";\"\r\na\r\n}"},
        {"empty list", noLines, "{@INPUT(name)}"},
        {"nothing", bare, "{@INPUT}"},
        {"default separator", defaults, "{@INPUT Prompt @SEP=\", \"\r\none\r\n}"},
    };
    // The lines are always written with CRLF and a closing CRLF before the brace.
    for (const Case& c : cases) EXPECT_EQ(InputTagText(c.answer), c.expected) << c.name;
}

TEST(TagTexts, OtherTags) {
    EXPECT_EQ(InputDateTagText({"when", "Date", true}), "{@INPUTDATE(when) Date @LONG}");
    EXPECT_EQ(InputDateTagText({"", "", false}), "{@INPUTDATE}");
    EXPECT_EQ(InputFileTagText({"f", "/home/u/a b.txt"}), "{@INPUTFILE(f) /home/u/a b.txt}");
    EXPECT_EQ(InputFileTagText({"", ""}), "{@INPUTFILE}");
    // The message is trimmed on both sides, its trailing CRLF included.
    EXPECT_EQ(InputMsgTagText("  Hello\r\n"), "{@INPUTMSG Hello}");
    // The flag decides whether a CRLF follows the keyword; the script itself is not trimmed.
    EXPECT_EQ(InputTclTagText(" set x 1 ", true), "{@INPUTTCL \r\n set x 1 }");
    EXPECT_EQ(InputTclTagText(" set x 1 ", false), "{@INPUTTCL  set x 1 }");
}

TEST(TagTexts, VariableScan) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> expected;
    };
    const std::string longName(120, 'n');
    const std::vector<Case> cases = {
        {"kinds", "{@INPUT(name) Your name} {@INPUTDATE(when) Date} {@INPUTTCL \r\nset a 1}", {"{name}", "{when}"}},
        {"file and case", "{@input(a)}{@InputFile(b) x}{@INPUTdate(c)}", {"{a}", "{b}", "{c}"}},
        {"duplicates kept", "{@INPUT(x)} {@INPUT(x) again}", {"{x}", "{x}"}},
        {"no name", "{@INPUT Prompt} {@INPUT ()} {@INPUT( )} {@INPUTMSG (m)}", {}},
        {"stops at CR", "{@INPUT(ab\r\ncd)}", {"{ab}"}},
        {"trimmed", "{@INPUT(  spaced  ) x}", {"{spaced}"}},
        {"ends at brace", "{@INPUT(a}b)", {"{a}"}},
        // The 100-byte window behind the tag, less its last byte.
        {"long name cut", "{@INPUT(" + longName + ")}", {"{" + std::string(98, 'n') + "}"}},
        {"text ends in the window", "{@INPUT(abc", {"{ab}"}},
        {"none", "plain text", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(InputVariableCaptions(c.text), c.expected) << c.name;
}

TEST(VarNameFromMaskText, MaskBlanksAndTypedBlanksAlike) {
    const std::pair<const char*, const char*> cases[] = {
        {"ab__cd__________", "ab__cd"},   // unfilled places inside stay places
        {"__name__________", "name"},
        {"a b c___________", "a_b_c"},
        {"________________", ""},
        {"Caf\xE9", "Caf\xE9"},
    };
    for (const auto& [shown, name] : cases) EXPECT_EQ(VarNameFromMaskText(shown), name) << shown;
}

TEST(BrowsedFileText, ABareNameOnlyInTheDictionarysOwnFolder) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/x/Dicts/notes.txt", "/x/Dicts/main.tpf", "notes.txt"},
        {"/x/dicts/notes.txt", "/x/Dicts/main.tpf", "/x/dicts/notes.txt"},   // another folder
        {"/x/Dicts/./sub/../notes.txt", "/x/Dicts/main.tpf", "notes.txt"},
        {"/x/Dicts/sub/notes.txt", "/x/Dicts/main.tpf", "/x/Dicts/sub/notes.txt"},
        {"  /y/a.txt  ", "/x/Dicts/main.tpf", "/y/a.txt"},
        {"/y/a.txt", "", "/y/a.txt"},
        {"   ", "/x/Dicts/main.tpf", ""},
    };
    for (const auto& [chosen, dictionary, text] : cases) {
        EXPECT_EQ(BrowsedFileText(chosen, dictionary), text) << chosen;
    }
}

TEST(PickListLines, ATrailingLineBreakStartsNoLine) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
        const char* label;
    } cases[] = {
        {"", {}, "0 items"},
        {"red", {"red"}, "1 item"},
        {"red\r\n", {"red"}, "1 item"},
        {"red\r\nblue", {"red", "blue"}, "2 items"},
        {"red\r\n\r\nblue\r\n", {"red", "", "blue"}, "3 items"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PickListLines(c.text), c.lines) << c.text;
        EXPECT_EQ(LinesLabelText(c.text), c.label) << c.text;
    }
}
