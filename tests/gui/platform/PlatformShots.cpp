// Renders the platform page and its rule editor to PNG files under the build tree
// (screens/platform/<state>_<width>x<height>.png) for review by eye, against drevikd-sim: no rules,
// three rules with two running, a lost route counting down, and the editor creating a rule,
// editing a running one and refusing destination rules.
#include <gtest/gtest.h>

#include <QTest>

#include <chrono>

#include "PlatformFixture.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVInput.h"
#include "link/RPCClient.h"
#include "providers/AnonymisationPlatformProvider.h"
#include "screens/frame/DVSidebar.h"
#include "screens/frame/DVTopbar.h"
#include "screens/platform/AnonymisationPlatformPage.h"
#include "screens/platform/PlatformRuleEditor.h"
#include "support/AwaitTask.h"
#include "support/ReviewPictures.h"

using namespace drevik;
using namespace std::chrono_literals;
using models::UserRouteStatus;

namespace {

// Adds picture taking to the suite: the host widget is resized, given time to lay out, grabbed and
// saved under a name made from the state and the size.
class PlatformShots : public test::PlatformSuite {
protected:
    void shootAll(const QString& state) {
        for (const QSize& size : test::kReviewSizes) {
            host().resize(size);
            // Delivers the resize before the grab, which would otherwise show the old layout.
            test::drainEvents();
            // Layouts settle; this only affects what the pictures show.
            QTest::qWait(300);
            test::saveReviewPicture(host().grab().toImage(), directory_, state, size);
        }
    }
    // The page as the application's window shows it at each table size: beside the side bar and
    // under the top bar.
    void shootTable(const QString& state) {
        shootAll(state);
        for (const QSize& window : test::kTableReviewSizes) {
            // The host holds the page without its surroundings, so the bars' width and height are
            // taken off the window size. The picture is still filed under the window's size.
            const QSize page =
                window - QSize(screens::DVSidebar::kWidth, screens::DVTopbar::kHeight);
            host().resize(page);
            test::drainEvents();
            QTest::qWait(300);
            test::saveReviewPicture(host().grab().toImage(), directory_, state, window, page);
        }
    }
    // Hidden editors are skipped, because a closed dialog can remain a child of the host for a
    // while. Null means none is open, which lets callers poll for one.
    screens::PlatformRuleEditor* editor() {
        for (auto* dialog : host().findChildren<screens::PlatformRuleEditor*>()) {
            if (dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }
    void SetUp() override {
        test::PlatformSuite::SetUp();
        directory_ = test::reviewPictureDirectory("platform");
    }
    QString directory_;
};

// The states build on one another in one session, so their order matters: the editor opens on rule
// 1 while it runs, and rule 2 must still hold a route to lose at the end.
TEST_F(PlatformShots, ThePageAndTheEditorInEachState) {
    test::clearReviewPictures(test::reviewPictureDirectory("platform"));
    auto& page = showPage(test::kReviewSizes.front());
    // A filled pool shows that the page's data has arrived; a picture taken earlier would show a
    // page still loading.
    ASSERT_TRUE(test::waitUntil([&] { return !platform().dataSourcePool().empty(); }, 10s));
    shootAll("empty");

    models::DrevikNodeConstraint germany;
    germany.country = "Germany";
    storeRule(1, "Office", {"tcp;any;!80", "udp;192.0.2.1-192.0.2.9;53"});
    storeRule(2, "Lab", {"tcp;any;443"}, "network_interface_eth0");
    storeRule(3, "");
    test::await(rpc().setAutoRetryParams({true, false}, models::AutoRetrySettingType::setBoth));
    // The retry settings were changed directly at the service, so the controller has to fetch
    // them.
    test::await(platform().fetchData());
    platform().setTicked(1, true);
    platform().setTicked(2, true);
    test::await(platform().connectOrDisconnectMultipleRoutes());
    platform().clearTicks();
    ASSERT_TRUE(waitForStatus(1, UserRouteStatus::ROUTE_ACTIVE));
    ASSERT_TRUE(waitForStatus(2, UserRouteStatus::ROUTE_ACTIVE));
    // The destination text can arrive after the route reads active, so it gets a wait of its own
    // before the picture.
    ASSERT_TRUE(test::waitUntil([&] { return !page.destinationText(1).isEmpty(); }, 10s));
    platform().setTicked(3, true);
    shootTable("three_rules_two_running");
    platform().clearTicks();

    page.openEditor(1);
    // The dialog can be visible before its fields are filled, hence the wait for the stored name.
    ASSERT_TRUE(test::waitUntil(
        [&] { return editor() && editor()->nameInput()->text() == "Office"; }, 10s));
    shootAll("editor_edit_running");
    test::click(editor()->cancelButton());
    // Lets the cancelled editor close, so that editor() does not return it when the next one is
    // awaited.
    test::drainEvents();

    page.openEditor(std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] { return editor() != nullptr; }, 5s));
    shootAll("editor_create");
    editor()->nameInput()->setText("Research");
    editor()->destinationInput()->setText("tcp;any;!80\nudp;any;99999");
    test::click(editor()->mainButton());
    // The save error and the destination check are separate texts, and the picture needs both.
    // Port 99999 exceeds the limit of 65535.
    ASSERT_TRUE(test::waitUntil([&] { return !editor()->errorText().isEmpty(); }, 5s));
    ASSERT_TRUE(test::waitUntil([&] { return !editor()->destinationCheckText().isEmpty(); }, 5s));
    shootAll("editor_parse_failure");
    test::click(editor()->cancelButton());
    test::drainEvents();

    // The command takes the route's id, not the rule's key 2. Rule 2 was seen active above, so the
    // id is there to dereference.
    const int id = *platform().routeIdOf(2);
    ASSERT_TRUE(sim().control().ok("lose-route " + QByteArray::number(id) + " 2"));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const auto row = page.shownRow(2);
            return row && row->countdown;
        },
        10s));
    shootAll("reconnecting");
}

}  // namespace
