/*
 * Checks two pure functions: one sorts a token into its kind by its leading text, the other turns
 * a password into a hex digest. Both are compared with fixed results.
 */
#include <gtest/gtest.h>

#include "config/BuildConfig.h"
#include "providers/PasswordHash.h"
#include "models/TokenType.h"

using namespace drevik;
using models::checkTokenType;
using models::TokenType;

TEST(TokenType, TheKindComesFromThePrefixAtTheStartOnly) {
    // The prefix must be longer than two characters and contain a lower-case letter, or the cut
    // and upper-cased tokens below would still match it.
    const std::string user(config::kUserTokenPrefix);
    const std::string device(config::kDeviceTokenPrefix);
    const std::vector<std::pair<std::string, TokenType>> cases = {
        {user + "Abc123", TokenType::userToken},
        {device + "Workstation", TokenType::deviceToken},
        {user, TokenType::userToken},
        {"", TokenType::unknown},
        {"x" + user + "Abc", TokenType::unknown},
        // The comparison is case-sensitive.
        {QString::fromStdString(user).toUpper().toStdString() + "Abc", TokenType::unknown},
        {user.substr(0, 2), TokenType::unknown},
    };
    for (const auto& [token, expected] : cases) {
        EXPECT_EQ(checkTokenType(token), expected) << token;
    }
}

TEST(PasswordHash, Sha256OfTheUtf8BytesInLowerCaseHex) {
    // An empty password is hashed like other text and does not come back as an empty string.
    EXPECT_EQ(providers::hashPassword(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(providers::hashPassword("password"),
              "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8");
    // Non-ASCII text is hashed as UTF-8: "é" is C3 A9.
    EXPECT_EQ(providers::hashPassword(QString::fromUtf8("\xc3\xa9")),
              "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c");
}
