/*
 * Tests RequestAssembler, which gathers pieces of text into one request. Add appends a piece and
 * reports TooLong once the total passes the limit. Quiet marks a gap and answers Ready only when
 * the text so far passes the completeness test given to the constructor. Take hands over the text,
 * after which the next request starts empty. A brace counter stands in for the interpreter's test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RequestAssembler.h"

namespace tv {
namespace {

// A stand-in for the interpreter's test: a text is whole when every brace is closed.
bool bracesClosed(const std::string& text) {
    int depth = 0;
    // Only the total of opens minus closes counts: "a {b}" goes to 1 and back to 0.
    for (char c : text) depth += c == '{' ? 1 : c == '}' ? -1 : 0;
    return depth == 0;
}

// Ready needs both a quiet gap and a whole text. For example, "proc p {} {" stays NeedMore over
// the gap, "return 1}" closes it, and only the next gap gives Ready. The test runs on everything
// gathered so far.
TEST(RequestAssembler, ARequestIsReadyOnlyWhenQuietAndWhole) {
    using S = RequestState;
    // An empty piece stands for the quiet gap passing; Quiet()'s answer is then checked.
    struct Step {
        std::string bytes;
        S state;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string request;   // what Take() gives after the last step
    };
    // The limit is 32. Ten bytes plus 22 is exactly 32 and can still be Ready, while 33 bytes turn
    // TooLong. TooLong then holds through later Add and Quiet calls, and Take gives "".
    const std::string limit(32, 'x');
    const Case cases[] = {
        {"one whole piece", {{"set a 1", S::NeedMore}, {"", S::Ready}}, "set a 1"},
        {"whole pieces before the gap", {{"set a 1\n", S::NeedMore}, {"set b 2", S::NeedMore}, {"", S::Ready}},
         "set a 1\nset b 2"},
        {"a piece left open waits past the gap",
         {{"proc p {} {", S::NeedMore}, {"", S::NeedMore}, {"return 1}", S::NeedMore}, {"", S::Ready}},
         "proc p {} {return 1}"},
        {"the whole text is tested, not the last piece",
         {{"a {", S::NeedMore}, {"b}", S::NeedMore}, {"", S::Ready}}, "a {b}"},
        {"nothing yet", {{"", S::NeedMore}}, ""},
        {"exactly the limit", {{limit.substr(0, 10), S::NeedMore}, {limit.substr(10), S::NeedMore}, {"", S::Ready}},
         limit},
        {"one byte past the limit in one piece", {{limit + "x", S::TooLong}, {"", S::TooLong}}, ""},
        {"one byte past the limit in a later piece, and on",
         {{limit, S::NeedMore}, {"x", S::TooLong}, {"", S::TooLong}, {"}", S::TooLong}, {"", S::TooLong}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestAssembler request(bracesClosed, limit.size());
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(step.bytes.empty() ? request.Quiet() : request.Add(step.bytes), step.state);
        }
        EXPECT_EQ(request.Take(), c.request);
    }
}

// The test sees "second" alone, not "firstsecond". A gap with nothing added after a Take gives
// NeedMore, not Ready.
TEST(RequestAssembler, TheNextRequestStartsEmptyAndTheTestSeesOnlyItsOwnText) {
    std::vector<std::string> tested;
    RequestAssembler request([&](const std::string& text) {
        tested.push_back(text);
        return true;
    });
    request.Add("first");
    ASSERT_EQ(request.Quiet(), RequestState::Ready);
    EXPECT_EQ(request.Take(), "first");
    EXPECT_TRUE(request.Empty());
    EXPECT_EQ(request.Quiet(), RequestState::NeedMore);
    request.Add("second");
    ASSERT_EQ(request.Quiet(), RequestState::Ready);
    EXPECT_EQ(request.Take(), "second");
    EXPECT_EQ(tested, (std::vector<std::string>{"first", "second"}));
}

TEST(RequestAssembler, TheDefaultLimitIsOneMebibyte) {
    RequestAssembler request([](const std::string&) { return true; });
    // Exactly kMaxRequestBytes is accepted; one byte more is TooLong.
    EXPECT_EQ(request.Add(std::string(RequestAssembler::kMaxRequestBytes, 'a')), RequestState::NeedMore);
    EXPECT_EQ(request.Quiet(), RequestState::Ready);
    EXPECT_EQ(request.Add("b"), RequestState::TooLong);
}

} // namespace
} // namespace tv
