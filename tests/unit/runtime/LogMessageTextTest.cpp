#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/log/LogMessageText.h"

using drevik::log::kMaxMessageBytes;
using drevik::log::printableMessage;

TEST(LogMessageText, ControlCharactersAndBrokenUtf8NeverReachTheTerminalRaw) {
    struct Case {
        std::string message;
        std::string printed;
    };
    const std::vector<Case> cases = {
        {"plain text, Zürich → 東京", "plain text, Zürich → 東京"},
        {"reqId \x1b[2J\x1b]0;pwned\x07 end", "reqId \\x1b[2J\\x1b]0;pwned\\x07 end"},
        {"forged\n[E] line\r", "forged\\x0a[E] line\\x0d"},
        {std::string("nul\0del\x7f", 8), "nul\\x00del\\x7f"},
        // The one-byte CSI of C1, written as UTF-8, and bytes that are no UTF-8 at all.
        {"c1 \xC2\x9B"
         "31m",
         "c1 \\u009b31m"},
        {"bad \xFF\xC3 end \xED\xA0\x80", "bad \\xff\\xc3 end \\xed\\xa0\\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printableMessage(c.message), c.printed) << c.printed;
    }
    EXPECT_EQ(printableMessage("two\nlines", true), "two\nlines");
}

TEST(LogMessageText, ALongMessageIsCutAtACharacterAndCountsWhatIsMissing) {
    const std::string ascii(kMaxMessageBytes + 100, 'a');
    EXPECT_EQ(printableMessage(ascii),
              std::string(kMaxMessageBytes, 'a') + "\u2026 (100 more characters)");
    EXPECT_EQ(printableMessage(std::string(kMaxMessageBytes, 'a')),
              std::string(kMaxMessageBytes, 'a'));

    // Three-byte characters do not fit the limit evenly: the cut never splits one.
    std::string wide;
    for (std::size_t i = 0; i < kMaxMessageBytes; ++i) {
        wide += "\u6771";
    }
    const std::string printed = printableMessage(wide);
    const std::size_t kept = kMaxMessageBytes / 3;
    EXPECT_EQ(printed.substr(0, kept * 3), wide.substr(0, kept * 3));
    EXPECT_EQ(printed.substr(kept * 3),
              "\u2026 (" + std::to_string(kMaxMessageBytes - kept) + " more characters)");

    // What the caller already left out is added to the count.
    EXPECT_EQ(printableMessage("head", false, 20), "head\u2026 (20 more characters)");
}
