#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "models/DrevikVersion.h"
#include "models/JsonDecodeError.h"

using namespace drevik::models;

namespace {

TEST(DrevikVersion, VersionNumbers) {
    const struct {
        const char* tag;
        std::int64_t number;
        bool logged;
    } cases[] = {
        {"1.2.3", 1'002'003, false},
        {"1.2.3.4", 1'002'003, false},
        {"1.10.0", 1'010'000, false},
        {"1.9.99", 1'009'099, false},
        {"10.0.0", 10'000'000, false},
        {"9.999.999", 9'999'999, false},
        {"1.2", 0, true},
        {"1.2.3-beta", 0, true},
        {"", 0, true},
        {"a.b.c", 0, true},
        {"1..3", 0, true},
        {"99999999999999999999.0.0", 0, true},
    };
    for (const auto& row : cases) {
        drevik::test::LogCapture log;
        EXPECT_EQ(DrevikVersion::fromTag(row.tag).versionNumber, row.number) << row.tag;
        EXPECT_EQ(log.count(std::string("Unknown version number from platform API: ") + row.tag),
                  row.logged ? 1u : 0u)
            << row.tag;
    }
}

TEST(DrevikVersion, ComparesByNumberOnly) {
    EXPECT_GT(DrevikVersion::fromTag("1.10.0"), DrevikVersion::fromTag("1.9.99"));
    EXPECT_GT(DrevikVersion::fromTag("10.0.0"), DrevikVersion::fromTag("9.999.999"));
    EXPECT_EQ(DrevikVersion::fromTag("1.2.3.4"), DrevikVersion::fromTag("1.2.3"));
}

TEST(DrevikVersion, AbsentKeysAreEmptyButNullFails) {
    const auto version = DrevikVersion::fromJson(Json::parse(R"({"tag":"2.14.3","_id":"r1"})"));
    EXPECT_EQ(version.url, "");
    EXPECT_EQ(version.id, "r1");
    EXPECT_EQ(version.toJson().dump(),
              R"({"tag":"2.14.3","url":"","platform":"","note":"","id":"r1","status":""})");
    EXPECT_THROW(DrevikVersion::fromJson(Json::parse(R"({"tag":"2.14.3","url":null})")),
                 JsonDecodeError);
    EXPECT_THROW(DrevikVersion::fromJson(Json::parse(R"({"url":"x"})")), JsonDecodeError);
}

}  // namespace
