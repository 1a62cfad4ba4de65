// Which rows may be ticked together, what the header tick box ticks and what the multi-route
// button says and looks like.
#include <gtest/gtest.h>

#include <string>

#include "i18n/Translations.h"
#include "providers/routes/RouteSelection.h"
#include "screens/common/MultirouteButtonLook.h"

namespace sel = drevik::providers::routeSelection;
using drevik::components::DVButtonType;
using drevik::models::MultirouteSelectionStatus;
using drevik::models::UserRouteStatus;

namespace {

TEST(RouteSelection, ARowJoinsOnlyRowsInTheStateOfTheFirstTicked) {
    using enum UserRouteStatus;
    // No state means that nothing is ticked yet, so the first row is free to set it.
    EXPECT_TRUE(sel::canTick(ROUTE_ACTIVE, std::nullopt));
    EXPECT_TRUE(sel::canTick(ROUTE_INACTIVE, ROUTE_INACTIVE));
    EXPECT_TRUE(sel::canTick(RECONNECTING, RECONNECTING));
    EXPECT_FALSE(sel::canTick(ROUTE_ACTIVE, ROUTE_INACTIVE));
    EXPECT_FALSE(sel::canTick(ROUTE_INACTIVE, PENDING_START));
    // The states must be equal; two kinds of reconnecting do not mix.
    EXPECT_FALSE(sel::canTick(RECONNECTING_WITH_KILLSW, RECONNECTING));
}

// With every row ticked the button follows allActive, and with some ticked it follows the state of
// the first. That is why 3 of 3 active rows still give connectAll when allActive is false, while 2
// of 3 inactive rows give connectSelected although it is true. Nothing ticked always offers
// connectAll here.
TEST(RouteSelection, TheButtonFollowsHowManyRowsAreTickedAndTheReportedRoutes) {
    using enum UserRouteStatus;
    using enum MultirouteSelectionStatus;
    struct Case {
        std::size_t ticked;
        std::size_t rows;
        // State of the first ticked row; empty when none is ticked.
        std::optional<UserRouteStatus> first;
        bool allActive;
        MultirouteSelectionStatus expected;
    };
    const Case cases[] = {
        {3, 3, ROUTE_ACTIVE, true, disconnectAll},
        {3, 3, ROUTE_ACTIVE, false, connectAll},  // one reported route is inactive
        {3, 3, ROUTE_INACTIVE, false, connectAll},
        {1, 3, ROUTE_INACTIVE, false, connectSelected},
        {2, 3, ROUTE_INACTIVE, true, connectSelected},
        {1, 3, ROUTE_ACTIVE, true, disconnectSelected},
        {2, 3, RECONNECTING, false, disconnectSelected},
        {0, 3, std::nullopt, true, connectAll},
        {0, 0, std::nullopt, false, connectAll},
        {1, 1, ROUTE_ACTIVE, true, disconnectAll},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sel::buttonMessage(c.ticked, c.rows, c.first, c.allActive), c.expected)
            << c.ticked << " of " << c.rows << ", all active " << c.allActive;
    }
}

// A row holds its id, whether it is running and whether the table lets it be ticked, which is true
// if left out. One running row is enough to leave out all that are not running, and ids come back
// in row order.
TEST(RouteSelection, TheHeaderTicksEveryTickableRowOrOnlyTheRunningOnes) {
    using Rows = std::vector<sel::Row<int>>;
    EXPECT_EQ(sel::tickAll(Rows{{4, false}, {1, false}, {9, false}}), (std::vector<int>{4, 1, 9}));
    EXPECT_EQ(sel::tickAll(Rows{{4, false}, {1, true}, {9, true}}), (std::vector<int>{1, 9}));
    EXPECT_EQ(sel::tickAll(Rows{{1, false, false}, {2, false}}), (std::vector<int>{2}));
    // A running row is ticked whatever the table's own condition says.
    EXPECT_EQ(sel::tickAll(std::vector<sel::Row<std::string>>{{"a", true, false}, {"b", false}}),
              (std::vector<std::string>{"a"}));
    EXPECT_TRUE(sel::tickAll(Rows{}).empty());
}

// The exact wording is checked in English only. For German it is enough that the four labels
// differ.
TEST(RouteSelection, TheButtonConnectsAsPrimaryAndDisconnectsAsSecondaryInEveryLanguage) {
    using enum MultirouteSelectionStatus;
    struct Case {
        MultirouteSelectionStatus status;
        const char* english;
        DVButtonType type;
    };
    const Case cases[] = {
        {connectAll, "Connect all", DVButtonType::primary},
        {disconnectAll, "Disconnect all", DVButtonType::secondary},
        {connectSelected, "Connect Selected", DVButtonType::primary},
        {disconnectSelected, "Disconnect Selected", DVButtonType::secondary},
    };
    const drevik::i18n::Translations english(drevik::i18n::AppLocale::en);
    const drevik::i18n::Translations german(drevik::i18n::AppLocale::de);
    QStringList germanLabels;
    for (const Case& c : cases) {
        const auto look = drevik::screens::MultirouteButtonLook::of(c.status, english);
        EXPECT_EQ(look.label, c.english);
        EXPECT_EQ(look.type, c.type);
        germanLabels << drevik::screens::MultirouteButtonLook::of(c.status, german).label;
    }
    // Two statuses sharing one German label would shrink the list below four, and the user could
    // not tell those actions apart.
    germanLabels.removeDuplicates();
    EXPECT_EQ(germanLabels.size(), 4) << germanLabels.join(", ").toStdString();
}

}  // namespace
