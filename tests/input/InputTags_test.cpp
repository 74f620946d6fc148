/*
 * Checks the input-tag helpers on fixed cases and on random text. The helpers find complete input
 * tags and their kind, split a tag head into a variable token and a prompt, and take @ options out
 * of the prompt. They also read pick items, join the chosen ones into an answer, write an answer
 * over a tag and its variable, and hide tags behind numbered placeholders. Several tests chain
 * these calls: a span from FindFirstInputTag, its tag text to ParseInputTagHead, the prompt to
 * TakeInputTagOptions, and the options to ReadPickItems and PickAnswerText.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/TagSearch.h"
#include "input/InputTags.h"

using namespace tv;

namespace {

// Returns the word none when no span is found, so each expectation is one plain string.
std::string firstTag(const std::string& text) {
    const auto span = FindFirstInputTag(text);
    return span ? text.substr(span->start, span->length) : "none";
}

} // namespace

TEST(InputTags, FindsTheFirstCompleteTagAndItsKind) {
    struct Case {
        std::string text;
        std::string tag;
        InputTagKind kind;
    };
    // The kind comes from the keyword, matched without regard to case. The last case shows that a
    // brace inside quotes is still counted, so that tag ends only at the second closing brace.
    const std::vector<Case> cases = {
        {"a {@input(City) Where?} b", "{@input(City) Where?}", InputTagKind::FreeForm},
        // The inner tag is part of the prompt, not asked on its own.
        {"{@INPUT Name {@INPUTDATE}}", "{@INPUT Name {@INPUTDATE}}", InputTagKind::FreeForm},
        // An unclosed candidate is passed over; a complete tag after it is still found.
        {"{@INPUT open {@INPUT Next}", "{@INPUT Next}", InputTagKind::FreeForm},
        {"{@INPUT Color @SINGLE\r\nRed\r\n}", "{@INPUT Color @SINGLE\r\nRed\r\n}", InputTagKind::PickList},
        {"{@INPUT only\na line feed}", "{@INPUT only\na line feed}", InputTagKind::FreeForm},
        {"{@InputDate @LONG}", "{@InputDate @LONG}", InputTagKind::Date},
        {"{@INPUTFILE a.txt}", "{@INPUTFILE a.txt}", InputTagKind::File},
        {"{@inputtcl expr 1}", "{@inputtcl expr 1}", InputTagKind::Tcl},
        {"{@INPUTMSG Hi\r\nthere}", "{@INPUTMSG Hi\r\nthere}", InputTagKind::Message},
        {"{@INPUT \"{\"}}", "{@INPUT \"{\"}}", InputTagKind::FreeForm},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(firstTag(c.text), c.tag) << c.text;
        const auto span = FindFirstInputTag(c.text);
        ASSERT_TRUE(span) << c.text;
        EXPECT_EQ(span->kind, c.kind) << c.text;
    }
    // None of these holds a complete tag: one has a keyword that never closes, one is a keyword a
    // letter short, and one is another tag.
    for (const std::string none : {"no tags", "{@INPUT", "{@INPUT never closed", "{@INPU}", "{@DATE}"})
        EXPECT_EQ(firstTag(none), "none") << none;

    // Less than a complete tag is enough here: the keyword plus any one more character calls for a
    // session. The bare seven-character {@INPUT at the end of the text, or a shorter prefix, does
    // not.
    EXPECT_TRUE(NeedsInputSession("x{@input}"));
    EXPECT_TRUE(NeedsInputSession("{@INPUTx"));   // unclosed still calls for a session
    EXPECT_FALSE(NeedsInputSession("{@INPUT"));
    EXPECT_FALSE(NeedsInputSession("{@INPU"));
}

TEST(InputTags, OnePassScanCountsBracesLikeTheMatchingBraceSearch) {
    // The tag search done the plain way: each candidate's braces counted on their own.
    auto plainFirst = [](const std::string& text) -> std::optional<std::pair<size_t, size_t>> {
        for (size_t from = 0; from < text.size();) {
            const qsizetype at = FindInputTag(QByteArrayView(text).sliced(static_cast<qsizetype>(from)));
            if (at < 0) return std::nullopt;
            const size_t start = from + static_cast<size_t>(at);
            const qsizetype close = FindMatchingBrace(QByteArrayView(text), static_cast<qsizetype>(start));
            if (close >= 0) return std::make_pair(start, static_cast<size_t>(close) + 1 - start);
            from = start + 7;
        }
        return std::nullopt;
    };
    // A fixed seed draws the same 3000 texts on every run, so a text printed by a failing
    // assertion can be replayed.
    std::mt19937 random(30);
    const std::vector<std::string> pieces = {"{", "}", "{@INPUT", "{@input ", "x", "\r\n"};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // Texts of 0 to 11 pieces keep nested, unclosed and back-to-back tags frequent.
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
        const auto plain = plainFirst(text);
        const auto scanned = FindFirstInputTag(text);
        ASSERT_EQ(plain.has_value(), scanned.has_value()) << text;
        if (plain) {
            EXPECT_EQ(plain->first, scanned->start) << text;
            EXPECT_EQ(plain->second, scanned->length) << text;
        }
        // Every tag, each searched for after the one before.
        std::vector<std::pair<size_t, size_t>> each;
        for (size_t from = 0;;) {
            const auto tag = FindFirstInputTag(text, from);
            if (!tag) break;
            each.emplace_back(tag->start, tag->length);
            // Resuming at the end of the found tag skips any tag nested inside it, which
            // FindInputTags must match.
            from = tag->start + tag->length;
        }
        std::vector<std::pair<size_t, size_t>> all;
        for (const InputTagSpan& tag : FindInputTags(text)) all.emplace_back(tag.start, tag.length);
        EXPECT_EQ(all, each) << text;
    }
}

TEST(InputTags, HeadGivesVariableAndPrompt) {
    struct Case {
        std::string tag;
        size_t keyword;
        bool crAsBlank;
        std::string token;
        std::string prompt;
    };
    // keyword is the length of the opening keyword: 7 for {@INPUT, 11 for {@INPUTDATE or
    // {@INPUTFILE. A variable needs its parenthesis right after the keyword and comes back trimmed
    // and in braces. Without crAsBlank the prompt stops at the first CR and a lone LF is dropped;
    // with it, the line break becomes one blank.
    const std::vector<Case> cases = {
        {"{@input(City) Where?}", 7, false, "{City}", "Where?"},
        {"{@INPUT (City) Where?}", 7, false, "", "(City) Where?"},
        {"{@INPUT( My Var )Ask}", 7, false, "{My Var}", "Ask"},
        {"{@INPUT() x}", 7, false, "{}", "x"},
        {"{@INPUT(open}", 7, false, "{open}", ""},
        {"{@INPUT(a\r\nb)c}", 7, false, "{a}", ""},
        {"{@INPUT Color @SINGLE\r\nRed\r\n}", 7, false, "", "Color @SINGLE"},
        {"{@INPUT only\na line feed}", 7, false, "", "onlya line feed"},
        {"{@INPUTDATE Due date\r\nof payment @LONG}", 11, true, "", "Due date of payment @LONG"},
        {"{@INPUTFILE(f)  \"my file.txt\" }", 11, true, "{f}", "\"my file.txt\""},
        {"{@INPUT}", 7, false, "", ""},
    };
    for (const Case& c : cases) {
        const InputTagHead head = ParseInputTagHead(c.tag, c.keyword, c.crAsBlank);
        EXPECT_EQ(head.token, c.token) << c.tag;
        EXPECT_EQ(head.prompt, c.prompt) << c.tag;
    }
    // The body is everything after the keyword, trimmed at both ends, with no variable split off.
    EXPECT_EQ(InputTagBody("{@INPUTTCL \r\n  return x \r\n}"), "return x");
    EXPECT_EQ(InputTagBody("{@INPUTMSG(n) Hello}"), "(n) Hello");
    EXPECT_EQ(InputTagBody("{@INPUTMSG}"), "");
}

TEST(InputTags, OptionsComeOutOfThePrompt) {
    struct Case {
        std::string prompt;
        InputTagKind kind;
        std::string left;
        std::string found;   // letters of the flags found, then sep= and onshow=
    };
    // Fixed order, flags first, so each case compares to a single string.
    auto describe = [](const InputTagOptions& o) {
        std::string s;
        if (o.single) s += "single ";
        if (o.groupPrint) s += "groupprint ";
        if (o.groupBold) s += "groupbold ";
        if (o.group) s += "group ";
        if (o.autonumber) s += "autonumber ";
        if (o.wantReturns) s += "wantreturns ";
        if (o.longDate) s += "long ";
        if (o.separator) s += "sep=" + *o.separator + " ";
        if (o.onShow) s += "onshow=" + *o.onShow + " ";
        return s;
    };
    // Options are taken only in upper case, only after a blank, and, in these cases, by kind:
    // @SINGLE and the group options for pick lists, @LONG for dates, @ONSHOW for free-form and
    // file tags, and nothing for Tcl. A bare unquoted value leaves the option as text, and a
    // repeat is taken once.
    const std::vector<Case> cases = {
        {"@SINGLE Color", InputTagKind::PickList, "Color", "single "},
        {"Pick @GROUPPRINT @GROUP", InputTagKind::PickList, "Pick", "groupprint group "},
        // @GROUP is not found inside the longer group options.
        {"Pick @GROUPBOLD", InputTagKind::PickList, "Pick", "groupbold "},
        {"A @SEP=\"; \" B", InputTagKind::PickList, "A B", "sep=;  "},
        {"A @SEP=\"\"", InputTagKind::PickList, "A", "sep= "},
        // Without a closing quote the value is empty and the text after the option stays.
        {"A @SEP=\"x y", InputTagKind::PickList, "Ax y", "sep= "},
        {"A @SEP=x", InputTagKind::PickList, "A @SEP=x", ""},
        {"A @single @Single", InputTagKind::PickList, "A @single @Single", ""},
        {"A@SINGLE", InputTagKind::PickList, "A@SINGLE", ""},
        {"Q @ONSHOW=\"set a {1}\" @WANTRETURNS", InputTagKind::FreeForm, "Q", "wantreturns onshow=set a {1} "},
        {"Q @SINGLE", InputTagKind::FreeForm, "Q @SINGLE", ""},
        {"@LONG When", InputTagKind::Date, "When", "long "},
        {"f.txt @ONSHOW=\"x\"", InputTagKind::File, "f.txt", "onshow=x "},
        {"script @LONG", InputTagKind::Tcl, "script @LONG", ""},
        {"@SINGLE @SINGLE X", InputTagKind::PickList, "@SINGLE X", "single "},
    };
    for (const Case& c : cases) {
        std::string prompt = c.prompt;
        const InputTagOptions options = TakeInputTagOptions(prompt, c.kind);
        EXPECT_EQ(prompt, c.left) << c.prompt;
        EXPECT_EQ(describe(options), c.found) << c.prompt;
    }
}

TEST(InputTags, PickItemsAndTheirAnswer) {
    // Every tag here opens with {@INPUT, hence keyword length 7.
    auto read = [](const std::string& tag, InputTagKind kind = InputTagKind::PickList) {
        std::string prompt = ParseInputTagHead(tag, 7, false).prompt;
        const InputTagOptions options = TakeInputTagOptions(prompt, kind);
        return std::make_pair(ReadPickItems(tag, options), options);
    };
    auto shown = [](const std::vector<PickItem>& items) {
        std::string s;
        // h: marks a header and i: an item, each showing the displayed text and then the text the
        // answer uses.
        for (const PickItem& i : items) s += (i.header ? "h:" : "i:") + i.shown + "=" + i.output + "|";
        return s;
    };
    {
        const std::string tag = "{@INPUT Color @SINGLE\r\nRed\r\n*Warm\r\nBlue\r\n}";
        const auto [items, options] = read(tag);
        EXPECT_EQ(shown(items), "i:Red=Red|i:*Warm=*Warm|i:Blue=Blue|");   // no group option
        EXPECT_EQ(PickAnswerText(items, {0}, options), "Red");
        // Only item 0, Red, is answered, though Blue is listed first among the indexes.
        EXPECT_EQ(PickAnswerText(items, {2, 0}, options), "Red");            // single: one item
    }
    {
        // @GROUPPRINT makes * lines headers, and @AUTONUMBER numbers only the shown text. A remark
        // becomes the shown text and is cut from the output. A lone LF or CR also ends an item
        // line.
        const std::string tag = "{@INPUT Menu @GROUPPRINT @AUTONUMBER @SEP=\"; \"\r\n*Mains\r\nSoup\r\n"
                                "Apple pie{@REM Dessert}x\r\n*Drinks\nTea\rCoffee\r\n}";
        const auto [items, options] = read(tag);
        EXPECT_EQ(shown(items), "h:Mains=Mains|i:1. Soup=Soup|i:2. Dessert=Apple piex|h:Drinks=Drinks|"
                                "i:3. Tea=Tea|i:4. Coffee=Coffee|");
        // Each header once, right before the first chosen item under it; a chosen header is no item.
        EXPECT_EQ(PickAnswerText(items, {5, 1, 2, 4, 0}, options), "MainsSoup; Apple piex; DrinksTea; Coffee");
        EXPECT_EQ(PickAnswerText(items, {4}, options), "DrinksTea");
        EXPECT_EQ(PickAnswerText(items, {}, options), "");
    }
    {
        const auto [items, options] = read("{@INPUT Two\r\na\r\nb\r\n}");
        // Without @SEP, a comma and a blank join the items.
        EXPECT_EQ(PickAnswerText(items, {1, 0}, options), "a, b");
    }
    {
        // Only the first remark counts, its text untrimmed; a remark without its brace is text.
        const auto [items, options] =
            read("{@INPUT X @GROUP\r\n{@rem  a } b{@REM c}\r\nopen{@REM x\r\n*\r\n}");
        // With @GROUP a lone * gives a header with empty text.
        EXPECT_EQ(shown(items), "i: a = b{@REM c}|i:open{@REM x=open{@REM x|h:=|");
    }
    {
        // A head line alone gives one empty item.
        const auto [items, options] = read("{@INPUT X\r}");
        EXPECT_EQ(shown(items), "i:=|");
    }
}

TEST(InputTags, AnswerReplacesTheTagAndItsVariable) {
    struct Case {
        std::string text;
        std::string answer;
        std::string filled;
    };
    const std::vector<Case> cases = {
        {"{city}: {@input(City) Where?} {city}/{CITY}", "Paris", "Paris: Paris Paris/Paris"},
        // The answer itself is not searched for its token, so it is not doubled.
        {"{@INPUT(v)} and {v}", "x{v}", "x{v} and x{v}"},
        {"{@INPUT() x} {} {}", "E", "E E E"},
        {"{@INPUT(a) q} {@INPUT(b) {a} again}", "1", "1 {@INPUT(b) 1 again}"},
        {"{@INPUT no variable} {}", "z", "z {}"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        const auto span = FindFirstInputTag(text);
        ASSERT_TRUE(span);
        const std::string tag = text.substr(span->start, span->length);
        // The token is replaced without regard to case, including inside the later tag. The
        // returned offset points at the answer in the new text.
        const size_t offset = ApplyInputAnswer(text, *span, ParseInputTagHead(tag, 7, false).token, c.answer);
        EXPECT_EQ(text, c.filled) << c.text;
        EXPECT_EQ(text.substr(offset, c.answer.size()), c.answer) << c.text;
    }

    // At most 1000 occurrences, before and after the tag together.
    std::string text;
    for (int i = 0; i < 400; ++i) text += "{v}";
    text += "{@INPUT(v)}";
    for (int i = 0; i < 601; ++i) text += "{V}";
    const auto span = FindFirstInputTag(text);
    ApplyInputAnswer(text, *span, "{v}", "A");
    // 400 tokens before the tag and 601 after make 1001. The tag and the first 1000 tokens each
    // become A, giving 1001 A's, and the last {V} is left.
    EXPECT_EQ(text, std::string(1001, 'A') + "{V}");
}

TEST(InputTags, PlaceholdersHideTagsAndComeBackForward) {
    PlaceholderTable table;
    const std::string text = "a {@INPUT x} b {@INPUTDATE} {@INPUT open c {@INPUTMSG m}";
    // Numbers start at the given 3 and rise by one per complete tag. The unclosed {@INPUT open c
    // stays as text while the complete tag inside it is hidden.
    const std::string hidden = table.hide(text, 3);
    EXPECT_EQ(hidden, "a {@INPUT FIELD #3} b {@INPUT FIELD #4} {@INPUT open c {@INPUT FIELD #5}");
    EXPECT_EQ(table.tags().size(), 3u);
    EXPECT_EQ(table.restore(hidden), text);
    EXPECT_TRUE(table.empty());

    // Case is ignored; a placeholder moved before an earlier one that was put back stays.
    table.hide("{@INPUT a}{@INPUT b}", 1);
    EXPECT_EQ(table.restore("{@input field #2} {@INPUT FIELD #1}"), "{@input field #2} {@INPUT a}");
    table.hide("{@INPUT a}", 1);
    EXPECT_EQ(table.restore("none left"), "none left");

    // PreviewText numbers the free-form and the Tcl tag alike, starting from 2.
    EXPECT_EQ(PreviewText("Paris {@INPUT Next} {@INPUTTCL x}", 2), "Paris {@INPUT FIELD #2} {@INPUT FIELD #3}");
}
