#include <gtest/gtest.h>

#include "platform/x11/OwnKeyEvents.h"

using tv::OwnKeyEvents;

namespace {

constexpr uint8_t kA = 38, kB = 56, kC = 54;
// Stand-ins for two connections: only their addresses count.
int keyboardConnection = 0;
int otherConnection = 0;

} // namespace

// The records of a connection's events come in the order sent. One whose record never came (the
// server made no event of it) is not waited for once a later one's record is here, so a key the
// user types afterwards is the user's; another connection's events are not ordered with them.
TEST(OwnKeyEvents, AnEventWhoseRecordNeverCameLeavesTheUsersKeysAlone) {
    OwnKeyEvents own;
    own.sent(kA, true, false, &keyboardConnection);
    own.sent(kB, true, false, &keyboardConnection);
    own.sent(kC, true, false, &otherConnection);
    // The press of A made no record; B's comes.
    EXPECT_TRUE(own.takeRecorded(kB, true, false));
    // The user presses A: not ours.
    EXPECT_FALSE(own.takeRecorded(kA, true, false));
    // The other connection's C still counts as ours.
    EXPECT_TRUE(own.takeRecorded(kC, true, false));
    EXPECT_TRUE(own.empty());
}

// The same key twice: each record takes the oldest one.
TEST(OwnKeyEvents, RecordsOfOneKeyAreTakenInTheOrderSent) {
    OwnKeyEvents own;
    own.sent(kA, true, false, &keyboardConnection);
    own.sent(kA, false, false, &keyboardConnection);
    own.sent(kA, true, false, &keyboardConnection);
    own.sent(kA, false, false, &keyboardConnection);
    for (bool press : {true, false, true, false}) EXPECT_TRUE(own.takeRecorded(kA, press, false));
    EXPECT_FALSE(own.takeRecorded(kA, true, false));
    EXPECT_TRUE(own.empty());
}
