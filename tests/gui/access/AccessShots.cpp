// Renders the invisible-access page to PNG files under the build tree
// (screens/access/<state>_<width>x<height>.png) for review by eye, against drevikd-sim: inactive,
// with the node panel open, connecting, connected with the map, and reconnecting with the
// countdown. Each picture is checked for having been drawn at all.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <chrono>

#include "AccessFixture.h"
#include "components/kit/DVButton.h"
#include "providers/InvisibleAccessProvider.h"
#include "screens/access/InvisibleAccessAdvancedCustomization.h"
#include "screens/access/InvisibleAccessLeft.h"
#include "screens/access/InvisibleAccessPage.h"
#include "support/AwaitTask.h"
#include "support/ReviewPictures.h"

using namespace drevik;
using namespace std::chrono_literals;

namespace {

const QList<QSize>& kSizes = drevik::test::kReviewSizes;

QString outputDirectory() {
    return drevik::test::reviewPictureDirectory("access");
}

// How many colours a coarse grid over the picture finds: a page that drew nothing has one.
int distinctColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            colours.insert(image.pixel(x, y));
        }
    }
    return int(colours.size());
}

class AccessShots : public test::AccessSuite {
protected:
    screens::InvisibleAccessLeft& left() {
        return *host().findChild<screens::InvisibleAccessLeft*>();
    }
    QString status() { return left().statusLabel()->text(); }

    void resizeAndShoot(const QString& state, QSize size) {
        host().resize(size);
        test::drainEvents();
        shoot(state);
    }
    void shoot(const QString& state) {
        // Layouts settle and the map finishes drawing; this only affects what the pictures show.
        QTest::qWait(300);
        const QImage image = host().grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_GT(distinctColours(image), 8) << state.toStdString() << ": nothing drawn";
        QDir().mkpath(outputDirectory());
        const QString file = QDir(outputDirectory())
                                 .filePath(QStringLiteral("%1_%2x%3.png")
                                               .arg(state)
                                               .arg(image.width())
                                               .arg(image.height()));
        ASSERT_TRUE(image.save(file)) << file.toStdString();
    }
};

TEST_F(AccessShots, EveryStateAtBothSizes) {
    showPage(kSizes.front());
    ASSERT_TRUE(test::waitUntil([&] { return !access().allNodes().empty(); }, 10s));
    for (const QSize& size : kSizes) {
        resizeAndShoot("inactive", size);
    }

    access().toggleCustomNodes();
    for (const QSize& size : kSizes) {
        host().resize(size);
        test::drainEvents();
        auto* scroll = left().findChild<QScrollArea*>();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        shoot("panel");
    }
    access().toggleCustomNodes();
    test::await(access().setAutoRetry(true));

    ASSERT_TRUE(sim().control().ok("route-delay 3000"));
    test::click(left().connectButton());
    ASSERT_TRUE(test::waitUntil([&] { return status() == "Status: Connecting..."; }, 10s));
    resizeAndShoot("connecting", kSizes.back());
    ASSERT_TRUE(sim().control().ok("route-delay 0"));
    ASSERT_TRUE(test::waitUntil([&] { return status() == "Status: Connected"; }, 15s));
    for (const QSize& size : kSizes) {
        resizeAndShoot("connected", size);
    }

    ASSERT_TRUE(sim().control().ok("lose-route all 2"));
    ASSERT_TRUE(test::waitUntil(
        [&] { return left().shownConnectButton()->label().startsWith("Retrying in"); }, 10s));
    resizeAndShoot("reconnecting", kSizes.back());
}

}  // namespace
