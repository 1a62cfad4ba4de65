/*
 * Checks the one-time codes of the simulated account: decoding the Base32 secret, computing a
 * six-digit code for a time in seconds, and verifying a typed code against the current time.
 */
#include <gtest/gtest.h>

#include "sim/account/Totp.h"

namespace drevik::sim {
namespace {

// RFC 6238, appendix B: the SHA-1 key "12345678901234567890", the last six of its eight digits.
TEST(Totp, MatchesTheRfcVectors) {
    const auto key = Totp::decodeBase32("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, QByteArray("12345678901234567890"));
    // Codes are compared as text because leading zeros count, as in "005924". The last time does
    // not fit into 32 bits.
    const std::vector<std::pair<qint64, const char*>> vectors = {
        {59, "287082"},         {1111111109, "081804"}, {1111111111, "050471"},
        {1234567890, "005924"}, {2000000000, "279037"}, {20000000000, "353130"},
    };
    for (const auto& [time, code] : vectors) {
        EXPECT_EQ(Totp::code(*key, time), code) << time;
    }
}

TEST(Totp, AcceptsTheNeighbouringStepsOnly) {
    const QByteArray key("12345678901234567890");
    // A multiple of 30, so this is the first second of its step; 30 seconds either way is the
    // neighbouring step and 60 is two steps off.
    const qint64 now = 1234567890;
    EXPECT_TRUE(Totp::verify(key, Totp::code(key, now), now));
    EXPECT_TRUE(Totp::verify(key, " " + Totp::code(key, now - 30) + " ", now));
    EXPECT_TRUE(Totp::verify(key, Totp::code(key, now + 30), now));
    EXPECT_FALSE(Totp::verify(key, Totp::code(key, now - 60), now));
    EXPECT_FALSE(Totp::verify(key, Totp::code(key, now + 60), now));
    EXPECT_FALSE(Totp::verify(key, "", now));
    EXPECT_FALSE(Totp::verify(key, "12345", now));
}

TEST(Totp, Base32IgnoresCaseBlanksAndPaddingAndRefusesOtherCharacters) {
    EXPECT_EQ(Totp::decodeBase32("mzxw6ytb oi======"), QByteArray("foobar"));
    // The Base32 alphabet has the letters and the digits 2 to 7, so 1 is refused.
    EXPECT_FALSE(Totp::decodeBase32("MZXW1"));
    EXPECT_FALSE(Totp::decodeBase32("MZ.W6"));
}

}  // namespace
}  // namespace drevik::sim
