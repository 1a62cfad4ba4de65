#include <gtest/gtest.h>

#include "providers/RefreshPeriod.h"

using namespace std::chrono_literals;
using drevik::providers::refreshPeriodFromText;

TEST(RefreshPeriod, EveryOfferedChoiceAndWhatIsNotOne) {
    const std::vector<std::pair<QString, std::chrono::seconds>> cases = {
        {"Off", 0s},
        {"Auto", 30s},
        {"10s", 10s},
        {"30s", 30s},
        {"1m", 60s},
        {"5m", 300s},
        {"10m", 600s},
        {"20m", 1200s},
        // Hours are not a unit here, nor is an unreadable number.
        {"2h", 0s},
        {"m", 0s},
        {"xs", 0s},
        {"1.5m", 0s},
        {"", 0s},
        {"auto", 0s},
        // A negative period would fire without pause.
        {"-5s", 0s},
        // Periods a timer cannot hold, up to ones whose minutes overflow on the way to seconds.
        {"2147483s", 2147483s},
        {"2147484s", 0s},
        {"35791m", 2147460s},
        {"35792m", 0s},
        {"999999999999999999m", 0s},
        {"99999999999999999999s", 0s}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(refreshPeriodFromText(text), expected) << text.toStdString();
    }
}
