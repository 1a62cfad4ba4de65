// Renders the invisible-services page to PNG files under the build tree
// (screens/services/<state>_<width>x<height>.png) for review by eye, against drevikd-sim: the
// list as it loads, two services connected and one connecting, the offline one, and the details
// dialog.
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
#include "providers/InvisibleServiceProvider.h"
#include "screens/services/InvServLeft.h"
#include "screens/services/ServiceCard.h"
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

}  // namespace
