// The per-row "Waiting..." flags: set by a start, ended by the first route event or the time-out.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <string>
#include <vector>

#include "providers/AppTimings.h"
#include "providers/WaitingFlags.h"

using drevik::providers::WaitingFlags;
using namespace std::chrono_literals;

namespace {

void runFor(std::chrono::milliseconds span) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < span.count()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
}

TEST(WaitingFlags, TheProductWaitsTenSeconds) {
    EXPECT_EQ(drevik::providers::AppTimings{}.waitingTimeout, 10s);
}

TEST(WaitingFlags, AFlagEndsAtItsTimeOutUnlessClearedFirst) {
    std::vector<std::string> expired;
    WaitingFlags flags(300ms, [&expired](const std::string& key) { expired.push_back(key); });
    flags.start("1");
    flags.start("2");
    flags.start("3");
    EXPECT_TRUE(flags.isWaiting("1"));
    EXPECT_TRUE(flags.any());
    flags.clear("2");  // the route event came
    runFor(150ms);
    flags.start("3");  // a new start waits the whole time again
    runFor(200ms);
    EXPECT_FALSE(flags.isWaiting("1"));
    EXPECT_FALSE(flags.isWaiting("2"));
    EXPECT_TRUE(flags.isWaiting("3"));
    // Only the flag that was still set reports, by its key.
    EXPECT_EQ(expired, std::vector<std::string>{"1"});
    runFor(150ms);
    EXPECT_FALSE(flags.any());
    EXPECT_EQ(expired, (std::vector<std::string>{"1", "3"}));
}

TEST(WaitingFlags, ClearingAllStopsEveryTimer) {
    int expired = 0;
    WaitingFlags flags(20ms, [&expired](const std::string&) { ++expired; });
    flags.start("a");
    flags.start("b");
    flags.clearAll();
    EXPECT_FALSE(flags.any());
    runFor(50ms);
    EXPECT_EQ(expired, 0);
    EXPECT_FALSE(flags.isWaiting("never started"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
