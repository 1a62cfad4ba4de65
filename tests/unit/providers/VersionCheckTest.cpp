/*
 * Checks the decision whether the running version has to be upgraded, may skip the upgrade or
 * needs no change. Each table row names a running version, the latest one and the lists it may
 * appear in; the test turns the tags into version numbers and lists and compares the outcome. A
 * last test leaves out two of the lists altogether.
 */
#include <gtest/gtest.h>

#include "providers/VersionCheck.h"

using namespace drevik;
using providers::AuthStatus;
using providers::ReleaseLists;

namespace {

std::vector<models::DrevikVersion> versions(const std::vector<const char*>& tags) {
    std::vector<models::DrevikVersion> list;
    for (const char* tag : tags) {
        list.push_back(models::DrevikVersion::fromTag(tag));
    }
    return list;
}

// One row of the table. The lists hold plain tags, which versions() parses when the test body
// runs.
struct VersionCase {
    const char* name;
    const char* current;
    const char* latest;
    std::vector<const char*> currentList;
    std::vector<const char*> future;
    std::vector<const char*> eol;
    std::optional<AuthStatus> expected;  // none: unchanged
};

class VersionCheckTest : public ::testing::TestWithParam<VersionCase> {};

}  // namespace

// The rows fix which rule wins. A version above the latest needs nothing even if it is in eol,
// future wins over eol, and eol wins over current. An older version found in no list must upgrade.
TEST_P(VersionCheckTest, DecidesByTheListsInOrder) {
    const VersionCase& c = GetParam();
    const ReleaseLists lists{{"latest", versions({c.latest})},
                             {"current", versions(c.currentList)},
                             {"future", versions(c.future)},
                             {"eol", versions(c.eol)}};
    EXPECT_EQ(providers::upgradeDecision(models::DrevikVersion::versionNumberOf(c.current),
                                         models::DrevikVersion::versionNumberOf(c.latest), lists),
              c.expected);
}

// The last argument makes each row's name part of the test name, so names have to be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionCheckTest,
    ::testing::Values(
        VersionCase{"AboveLatestEvenIfEol", "2.0.0", "1.9.0", {}, {}, {"2.0.0"}, std::nullopt},
        VersionCase{
            "OlderButCurrent", "1.5.0", "1.6.0", {"1.5.0"}, {}, {}, AuthStatus::ignoreUpgrade},
        VersionCase{
            "CurrentAndEol", "1.5.0", "1.6.0", {"1.5.0"}, {}, {"1.5.0"}, AuthStatus::mustUpgrade},
        VersionCase{
            "InNoList", "1.5.0", "1.6.0", {"1.4.0"}, {"1.7.0"}, {"1.3.0"}, AuthStatus::mustUpgrade},
        VersionCase{"LatestAndCurrent", "1.6.0", "1.6.0", {"1.6.0"}, {}, {}, std::nullopt},
        VersionCase{"FutureAndEol", "1.5.0", "1.6.0", {}, {"1.5.0"}, {"1.5.0"}, std::nullopt},
        // Versions compare as numbers: 1.10.0 is above 1.9.0.
        VersionCase{"NumericComparison", "1.10.0", "1.9.0", {}, {}, {}, std::nullopt},
        // An unreadable running version has the number 0 and is listed nowhere.
        VersionCase{"UnreadableRunningVersion",
                    "dev",
                    "1.0.0",
                    {"1.0.0"},
                    {},
                    {},
                    AuthStatus::mustUpgrade}),
    [](const auto& info) { return std::string(info.param.name); });

// The numbers are 1.5.0 and 1.6.0, with three decimal digits each for minor and patch: 1 *
// 1'000'000 + 5 * 1'000 + 0 = 1'005'000. With no eol entry to object, being in current is enough
// to skip the upgrade.
TEST(VersionCheck, AListTheServiceLeftOutCountsAsEmpty) {
    const ReleaseLists lists{{"latest", versions({"1.6.0"})}, {"current", versions({"1.5.0"})}};
    EXPECT_EQ(providers::upgradeDecision(1'005'000, 1'006'000, lists), AuthStatus::ignoreUpgrade);
}
