/*
 * Pins how a stop time, a delay in milliseconds and a "now" given by the caller become the whole
 * seconds left before a retry. Each case builds a status through stoppedAt and passes the clock
 * in, so no result depends on when the test runs. A stop time that cannot be read gives an empty
 * optional, while an overdue one still gives 1.
 */
#include <gtest/gtest.h>

#include "providers/RetryCountdown.h"

using drevik::models::AutoReconnectStatus;
using drevik::providers::secondsUntilRetry;

namespace {
AutoReconnectStatus stoppedAt(const char* time, std::int64_t delayMs) {
    AutoReconnectStatus status;
    status.routeStopTime = time;
    status.currentDelay = delayMs;
    return status;
}
}  // namespace

// The first row ends at 10:00:14.5, which is 4500 ms after now and rounds up to 5. The offset row
// stopped at 10:00:05 UTC, so its 10 s delay also leaves 5.
TEST(RetryCountdown, RoundsTheRemainingTimeUpToWholeSecondsAndNeverBelowOne) {
    const QDateTime now = QDateTime::fromString("2026-03-01T10:00:10.000Z", Qt::ISODateWithMs);
    struct Case {
        const char* stopTime;
        std::int64_t delay;
        int expected;
    };
    const Case cases[] = {
        {"2026-03-01T10:00:00.000Z", 14'500, 5},  // 4500 ms left
        {"2026-03-01T10:00:00.000Z", 10'300, 1},  // 300 ms left
        {"2026-03-01T10:00:00.000Z", 4'000, 1},   // overdue
        {"2026-03-01T10:00:00.000Z", 10'000, 1},  // due now
        {"2026-03-01T10:00:00.000Z", 12'000, 2},  // exactly two seconds
        {"2026-03-01T10:00:00.000Z", 12'001, 3},
        // Another offset is the same instant written differently.
        {"2026-03-01T11:00:05.000+01:00", 10'000, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(secondsUntilRetry(stoppedAt(c.stopTime, c.delay), now), c.expected)
            << c.stopTime << " + " << c.delay;
    }
}

TEST(RetryCountdown, ATimeThatIsNoDateGivesNothing) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const char* text : {"", "yesterday", "2026-13-01T00:00:00Z", "12345"}) {
        EXPECT_FALSE(secondsUntilRetry(stoppedAt(text, 5000), now).has_value()) << text;
    }
}

// The stop time equals now, so the delay alone is the time left: the largest one is held at the
// top of int, the smallest counts as overdue.
TEST(RetryCountdown, ExtremeDelaysDoNotWrapAround) {
    const QDateTime now = QDateTime::fromString("2026-03-01T10:00:00Z", Qt::ISODate);
    EXPECT_EQ(secondsUntilRetry(
                  stoppedAt("2026-03-01T10:00:00Z", std::numeric_limits<std::int64_t>::max()), now),
              std::numeric_limits<int>::max());
    EXPECT_EQ(secondsUntilRetry(
                  stoppedAt("2026-03-01T10:00:00Z", std::numeric_limits<std::int64_t>::min()), now),
              1);
}
