/*
 * Checks that DecideRequest ranks its four flags in order: a read failure beats refusal, refusal
 * beats busy, and busy beats an empty text. Each annotated row also sets every later flag, yet the
 * earliest set flag still decides. With no flag set the request is evaluated.
 */
#include <gtest/gtest.h>

#include "app/TcpCommandServer.h"

namespace tv {
namespace {

TEST(DecideRequest, EachTestBeatsEveryLaterOne) {
    struct Case {
        bool readFailed, refused, busy, empty;
        RequestDecision decision;
    };
    using D = RequestDecision;
    const Case cases[] = {
        {true, true, true, true, D::ReadError},       // a read error with different addresses
        {true, false, false, false, D::ReadError},
        {false, true, true, true, D::AccessDenied},   // refused while busy
        {false, true, false, false, D::AccessDenied},
        {false, false, true, true, D::Busy},          // busy with an empty text
        {false, false, true, false, D::Busy},
        {false, false, false, true, D::Empty},
        {false, false, false, false, D::Evaluate},
    };
    for (const Case& c : cases) {
        // The flags stream as 0 or 1, so a failing row is traced as, for example, "1000" for a
        // read failure alone.
        SCOPED_TRACE(testing::Message() << c.readFailed << c.refused << c.busy << c.empty);
        EXPECT_EQ(DecideRequest(c.readFailed, c.refused, c.busy, c.empty), c.decision);
    }
}

} // namespace
} // namespace tv
