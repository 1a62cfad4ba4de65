// Renders the gateway page to PNG files under the build tree
// (screens/gateway/<state>_<width>x<height>.png) for review by eye, against drevikd-sim with a
// fixed list of data sources: stopped, the data source dialog, and running with the map.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <chrono>

#include "../access/AccessFixture.h"
#include "GatewayFixture.h"
#include "components/kit/DVButton.h"
#include "providers/BrellocProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "screens/gateway/BrellocLeft.h"
#include "screens/gateway/BrellocPage.h"
#include "screens/gateway/DataSourceDialog.h"
#include "support/AwaitTask.h"
#include "support/ReviewPictures.h"

using namespace drevik;
using namespace std::chrono_literals;

namespace {

class GatewayShots : public test::GatewaySuite {
protected:
    screens::BrellocLeft& left() { return *host().findChild<screens::BrellocLeft*>(); }

    void shoot(const QString& state, QSize size) {
        host().resize(size);
        test::drainEvents();
        // Layouts settle and the map finishes drawing; this only affects what the pictures show.
        QTest::qWait(300);
        test::saveReviewPicture(host().grab().toImage(), directory_, state, size);
    }

    QString directory_ = test::reviewPictureDirectory("gateway");
};

TEST_F(GatewayShots, StoppedTheDataSourceDialogAndRunningWithTheMap) {
    test::clearReviewPictures(directory_);
    showPage(test::kReviewSizes.front());
    ASSERT_TRUE(test::waitUntil(
        [&] { return !gateway().dataSourcePool().empty() && !access().allNodes().empty(); }, 10s));
    test::await(gateway().setDataSourceConstraint(kEth0));
    test::await(gateway().setRouterTrafficCapture(true));
    for (const QSize& size : test::kReviewSizes) {
        shoot("stopped", size);
    }

    host().resize(test::kReviewSizes.front());
    test::drainEvents();
    test::click(left().changeDataSourceButton());
    test::drainEvents();
    auto* dialog = host().findChild<screens::DataSourceDialog*>();
    ASSERT_TRUE(dialog);
    shoot("data_source_dialog", test::kReviewSizes.front());
    test::click(dialog->okButton());
    test::drainEvents();

    test::click(left().connectButton());
    ASSERT_TRUE(
        test::waitUntil([&] { return left().statusLabel()->text() == "Status: Connected"; }, 15s));
    for (const QSize& size : test::kReviewSizes) {
        shoot("running", size);
    }
    test::click(left().connectButton());
    ASSERT_TRUE(test::waitUntil(
        [&] { return left().statusLabel()->text() == "Status: Disconnected"; }, 15s));
}

}  // namespace
