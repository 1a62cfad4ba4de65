// Renders the invisible-services page to PNG files under the build tree
// (screens/services/<state>_<width>x<height>.png) for review by eye, against drevikd-sim: the
// list as it loads, two services connected and one connecting, the offline one, and the details
// dialog; the anonymisation-services table with two services running, and its editor with each
// route panel open.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <chrono>

#include "ServicesFixture.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/ModalOverlay.h"
#include "providers/AnonymisationServiceProvider.h"
#include "providers/InvisibleServiceProvider.h"
#include "screens/frame/DVSidebar.h"
#include "screens/frame/DVTopbar.h"
#include "screens/services/AnonymisationServiceLeft.h"
#include "screens/services/InvisibleServicesLeft.h"
#include "screens/services/ServiceCard.h"
#include "screens/services/ServiceRoutePanels.h"
#include "screens/services/ServiceSettingsEditor.h"
#include "support/AwaitTask.h"
#include "support/ReviewPictures.h"

using namespace drevik;
using namespace std::chrono_literals;

namespace {

class ServicesShots : public test::ServicesSuite {
protected:
    void shoot(const QString& state) {
        for (const QSize& size : test::kReviewSizes) {
            host().resize(size);
            test::drainEvents();
            // Layouts settle; this only affects what the pictures show.
            QTest::qWait(200);
            test::saveReviewPicture(host().grab().toImage(), directory_, state, size);
        }
    }
    // The page as the application's window shows it at each table size: beside the side bar and
    // under the top bar.
    void shootTable(const QString& state) {
        shoot(state);
        for (const QSize& window : test::kTableReviewSizes) {
            const QSize page =
                window - QSize(screens::DVSidebar::kWidth, screens::DVTopbar::kHeight);
            host().resize(page);
            test::drainEvents();
            QTest::qWait(200);
            test::saveReviewPicture(host().grab().toImage(), directory_, state, window, page);
        }
    }
    QString directory_ = test::reviewPictureDirectory("services");
};

TEST_F(ServicesShots, TheListConnectedServicesAndTheDetails) {
    test::clearReviewPictures(directory_);
    showPage(test::kReviewSizes.front());
    shoot("services_list");

    for (const QString& name : {"Team Wiki", "Git Server"}) {
        test::click(card(name).connectButton());
        ASSERT_TRUE(
            test::waitUntil([&] { return card(name).statusLabel()->text() == "Connected"; }, 10s));
    }
    control("route-delay 60000");
    test::click(card("Mail").connectButton());
    test::drainEvents();
    shoot("services_connected");
    // The offline service at the bottom of the list.
    auto* scroll = left().findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    shoot("services_offline");
    scroll->verticalScrollBar()->setValue(0);

    host().resize(test::kReviewSizes.front());
    test::click(card("Build Farm").detailsButton());
    test::drainEvents();
    ASSERT_NE(host().findChild<components::ModalOverlay*>(), nullptr);
    shoot("services_details");
}

TEST_F(ServicesShots, TheAnonymisationServicesTableAndItsEditor) {
    showAnonPage(test::kReviewSizes.back());
    auto& services = anon();
    std::string wiki;
    std::string mail;
    for (const auto& [key, settings] : services.serviceConstraints()) {
        if (settings.service.nickname == "Team Wiki") {
            wiki = key;
        } else if (settings.service.nickname == "Mail") {
            mail = key;
        }
    }
    ASSERT_FALSE(wiki.empty());
    services.setCheckbox(wiki, true);
    services.setCheckbox(mail, true);
    test::await(services.connectOrDisconnectMultipleRoutes());
    services.clearTicks();
    ASSERT_TRUE(test::waitUntil(
        [&] { return services.routeStatusOf(wiki) == models::UserRouteStatus::ROUTE_ACTIVE; },
        10s));
    test::drainEvents();
    shootTable("anon_services_table");

    host().resize(test::kReviewSizes.back());
    test::click(content().control(services.serviceConstraints().begin()->first == wiki
                                      ? std::next(services.serviceConstraints().begin())->first
                                      : services.serviceConstraints().begin()->first,
                                  "edit"));
    test::drainEvents();
    auto* editor = host().findChild<screens::ServiceSettingsEditor*>();
    ASSERT_NE(editor, nullptr);
    editor->routePanels()->toggle(0);
    QTest::qWait(400);
    shoot("anon_services_editor_tunnel");
    editor->routePanels()->toggle(1);
    QTest::qWait(400);
    shoot("anon_services_editor_privacy");
}

}  // namespace
