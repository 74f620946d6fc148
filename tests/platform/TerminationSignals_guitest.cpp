#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

TEST(TerminationSignals, TermAndHupArriveInTheEventLoopInOrder) {
    TerminationSignals signalsWatched;
    std::vector<int> received;
    QObject::connect(&signalsWatched, &TerminationSignals::received, [&](int number) { received.push_back(number); });
    ::raise(SIGTERM);
    ::raise(SIGHUP);
    EXPECT_TRUE(received.empty()) << "nothing runs inside the handler";
    QElapsedTimer waited;
    waited.start();
    while (received.size() < 2 && waited.elapsed() < 5000) QCoreApplication::processEvents();
    EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGHUP}));
}

} // namespace
} // namespace tv::test
