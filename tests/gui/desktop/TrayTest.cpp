/*
 * Checks that the tray's icon, tooltip and menu follow the access route, and that its entries act
 * on the route and on the window. The fixture builds a tray over the shell's context and window
 * and notes each change of tone as the providers report it. The tests trigger menu entries and
 * then poll the tray, because starting and stopping a route finish later than the call. The
 * drawings of the tones and the application icon are tested without the fixture, by reading pixels
 * and sizes.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <utility>
#include <vector>

#include "../access/AccessFixture.h"
#include "app/AppIcons.h"
#include "app/DrevikTray.h"
#include "app/MainWindow.h"
#include "i18n/LocaleSettings.h"
#include "link/RPCClient.h"
#include "providers/AppRouterProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "support/AwaitTask.h"

using namespace drevik;
using namespace std::chrono_literals;
using app::TrayTone;

namespace {

// QIcon has no comparison of its own, while two QImages compare by their pixels, so icons are
// compared through this fixed size.
QImage drawn(const QIcon& icon) {
    return icon.pixmap(24, 24).toImage();
}

// Colours sampled from the tray's drawings where each part of the mark lies, at the size trays on
// dense screens ask for (the drawing's 256 units are 4 to a pixel there). An empty drawing, a
// drawing for the wrong tone or one that fills its whole square fails here.
TEST(TrayDrawings, EachToneShowsItsMarkAndBadgeColours) {
    // A point in the 64 by 64 picture, with the words a failure prints for it. To find the point
    // in the drawing multiply by 4: (49, 7) lies at (196, 28).
    struct Sample {
        QPoint pixel;
        const char* part;
    };
    const Sample ground{{32, 32}, "ground inside the mark"};
    const Sample line{{16, 32}, "the mark's line"};
    const Sample node{{16, 51}, "a node of the mark"};
    const Sample badge{{49, 7}, "the badge, clear of its sign"};
    struct Case {
        TrayTone tone;
        const char* name;
        QColor ground, line, node, badge;
    };
    // QColor takes these numbers as opaque colours. Connecting and connected differ only in the
    // badge, so that sample alone tells them apart. For inactive the badge's place is expected to
    // show the plain ground colour.
    const Case cases[] = {
        {TrayTone::inactive, "inactive", QColor(0x4A5373), QColor(0x9AA2BC), QColor(0xE2E5EE),
         QColor(0x4A5373)},
        {TrayTone::connecting, "connecting", QColor(0x142255), QColor(0x13BEE5), QColor(0xFFFFFF),
         QColor(0xF5A623)},
        {TrayTone::connected, "connected", QColor(0x142255), QColor(0x13BEE5), QColor(0xFFFFFF),
         QColor(0x22B45E)},
    };
    // Allows 3 steps in each channel, so a wanted red of 74 accepts 71 to 77. The pixel must also
    // be fully opaque: an empty drawing fails here whatever colour its clear pixels carry.
    const auto near = [](QColor drawn, QColor wanted) {
        return drawn.alpha() == 255 && std::abs(drawn.red() - wanted.red()) <= 3 &&
               std::abs(drawn.green() - wanted.green()) <= 3 &&
               std::abs(drawn.blue() - wanted.blue()) <= 3;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = app::trayIcon(c.tone).pixmap(64, 64).toImage();
        // The sample points hold for this size only, so another size ends the test before they are
        // read.
        ASSERT_EQ(image.size(), QSize(64, 64));
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the rounded corner is left clear";
        for (const auto& [sample, wanted] : {std::pair{ground, c.ground}, std::pair{line, c.line},
                                             std::pair{node, c.node}, std::pair{badge, c.badge}}) {
            const QColor drawn = image.pixelColor(sample.pixel);
            EXPECT_TRUE(near(drawn, wanted))
                << sample.part << ": " << drawn.name(QColor::HexArgb).toStdString() << ", not "
                << wanted.name().toStdString();
        }
        // Every size a tray may ask for is drawn, not only the large one.
        for (int size : {16, 22, 24, 32, 48}) {
            // Only the centre is checked at these sizes: (8, 8) of 16 or (24, 24) of 48, the same
            // spot as (32, 32) in the large picture.
            const QImage small = app::trayIcon(c.tone).pixmap(size, size).toImage();
            EXPECT_TRUE(near(small.pixelColor(size / 2, size / 2), c.ground)) << size;
        }
    }
}

// Gives each test a tray of its own and the list of tones that tray went through.
class TrayTest : public test::AccessSuite {
protected:
    // The base goes first, because the tray is made from the shell's context and window.
    void SetUp() override {
        AccessSuite::SetUp();
        tray_ = std::make_unique<app::DrevikTray>(shell().context(), shell().window);
        // After the tray's own handlers: every change the tray saw, in order.
        const auto record = [this] {
            // Notes a tone only when it differs from the last one. The providers also report
            // changes that leave the tone alone, so inactive, connecting, connecting, connected is
            // kept as three entries.
            if (tones_.empty() || tones_.back() != tray_->look().tone) {
                tones_.push_back(tray_->look().tone);
            }
        };
        // Qt calls slots in the order they were connected, so the tray has already taken in the
        // change when its look is read. The tray is also the connection's context: once it is
        // destroyed the lambda, which reads tray_, is no longer called.
        QObject::connect(&access(), &providers::InvisibleAccessProvider::changed, tray_.get(),
                         record);
        QObject::connect(&shell().context().global(), &providers::GlobalProvider::changed,
                         tray_.get(), record);
    }
    void TearDown() override {
        // The tray goes before the base takes down the shell whose context and window it was
        // given.
        tray_.reset();
        AccessSuite::TearDown();
    }

    app::DrevikTray& tray() { return *tray_; }
    // The address of the running route's last node, as the service reports it.
    QString publicAddress() {
        const auto route = shell().context().global().accessRoute();
        // Empty while no route runs, or while the route has no address for this node.
        return route && route->pr ? QString::fromStdString(*route->pr) : QString();
    }

    std::vector<TrayTone> tones_;

private:
    std::unique_ptr<app::DrevikTray> tray_;
};

// Follows one whole round, connect and disconnect, and compares the look, tooltip, entry and icon
// at each end.
TEST_F(TrayTest, ConnectFromTheMenuStartsTheAccessRouteAndTheTrayFollowsItsEvents) {
    EXPECT_EQ(tray().look().tone, TrayTone::inactive);
    EXPECT_EQ(tray().toolTip(), "Drevik ORLU\nStatus: Disconnected");
    EXPECT_EQ(tray().toggleAction()->text(), "Connect");
    ASSERT_TRUE(tray().toggleAction()->isEnabled());
    // Kept for two comparisons: the connected icon must differ from it, and the icon after
    // disconnecting must equal it again.
    const QImage inactive = drawn(tray().icon());

    // Drops tones noted before the click, so that the first entry below belongs to this start.
    tones_.clear();
    tray().toggleAction()->trigger();
    ASSERT_TRUE(test::waitUntil([&] { return tray().look().tone == TrayTone::connected; }, 15s))
        << tray().toolTip().toStdString();
    // An empty address would make the tooltip check below compare against a bare prefix.
    ASSERT_FALSE(publicAddress().isEmpty());
    EXPECT_EQ(tray().toolTip(),
              "Drevik ORLU\nStatus: Connected\nYour public IP is: " + publicAddress());
    EXPECT_EQ(tray().toggleAction()->text(), "Disconnect");
    EXPECT_TRUE(tray().toggleAction()->isEnabled());
    EXPECT_NE(drawn(tray().icon()), inactive);
    // Polling could miss the short connecting phase. The recorder does not, so the list must hold
    // connecting first and at least one tone after it.
    ASSERT_GE(tones_.size(), 2u);
    EXPECT_EQ(tones_.front(), TrayTone::connecting) << "the start shows before the route is up";

    tray().toggleAction()->trigger();
    ASSERT_TRUE(test::waitUntil([&] { return tray().look().tone == TrayTone::inactive; }, 15s))
        << tray().toolTip().toStdString();
    EXPECT_EQ(tray().toolTip(), "Drevik ORLU\nStatus: Disconnected");
    EXPECT_EQ(tray().toggleAction()->text(), "Connect");
    EXPECT_EQ(drawn(tray().icon()), inactive);
    EXPECT_TRUE(shell().alert().isEmpty()) << shell().alert().toStdString();
}

// Two roles pinned to the same node make the start fail, and the user, who sees only the tray, has
// to be shown why.
TEST_F(TrayTest, ARefusedStartBringsTheWindowBackWithTheRefusalInItsMessageBar) {
    models::DrevikNodeConstraint same;
    same.ip = "192.0.2.10";
    // Setting the duplicate raises no alert for either role. The refusal comes only when a start
    // is tried.
    ASSERT_FALSE(test::await(access().setNodeConstraint(models::NodeRole::pu1, same)).alert);
    ASSERT_FALSE(test::await(access().setNodeConstraint(models::NodeRole::pu2, same)).alert);
    // Minimised first, so that the window can only be back below because the refusal brought it
    // back.
    shell().window.showMinimized();
    test::drainEvents();

    tray().toggleAction()->trigger();
    ASSERT_TRUE(test::waitUntil([&] { return !shell().alert().isEmpty(); }, 10s));
    EXPECT_EQ(shell().alert(),
              shell().context().locale().translations().error().errorYouHaveDuplicatedNodes());
    EXPECT_FALSE(shell().window.isMinimized());
    EXPECT_TRUE(shell().window.isVisible());
    EXPECT_FALSE(shell().context().global().accessRoute().has_value());
}

// Connect depends on the page being shown, disconnect does not.
TEST_F(TrayTest, ConnectWaitsForTheAccessPageWhileDisconnectWorksFromAnywhere) {
    ASSERT_TRUE(tray().toggleAction()->isEnabled());
    shell().context().router().navigateTo(models::ApplicationMode::invisibleServices);
    // Read without waiting, so the tray has to follow a page change at once.
    EXPECT_FALSE(tray().toggleAction()->isEnabled());
    shell().context().router().navigateTo(models::ApplicationMode::invisibleAccess);
    ASSERT_TRUE(tray().toggleAction()->isEnabled());

    tray().toggleAction()->trigger();
    ASSERT_TRUE(test::waitUntil([&] { return tray().look().tone == TrayTone::connected; }, 15s));
    // A page change that nothing refuses: the token became invalid while the route runs.
    shell().context().router().navigateTo(providers::ShellPage::signin, true);
    // The entry would be disabled here if no route ran. With one running it must stay usable, or
    // the user could not stop the route from the tray.
    EXPECT_TRUE(tray().toggleAction()->isEnabled());
    EXPECT_EQ(tray().toggleAction()->text(), "Disconnect");
    tray().toggleAction()->trigger();
    EXPECT_TRUE(test::waitUntil([&] { return tray().look().tone == TrayTone::inactive; }, 15s));
}

TEST_F(TrayTest, ShowBringsTheWindowBackAndQuitRunsTheWindowsCloseSequence) {
    int closes = 0;
    // Counts how often the close sequence reaches the window's handler, which must be once however
    // often closing is asked for.
    shell().window.setCloseHandler([&closes] { ++closes; });
    // The tray's quit entry runs the handler it is given. This one asks the window to close.
    tray().setQuitHandler([this] { shell().window.requestClose(); });

    shell().window.showMinimized();
    test::drainEvents();
    // From the keyboard: the menu opens, the first entry is chosen and taken.
    tray().menu()->popup(QPoint(0, 0));
    test::drainEvents();
    // With no entry active yet, the first press of Down selects the top one.
    QTest::keyClick(tray().menu(), Qt::Key_Down);
    EXPECT_EQ(tray().menu()->activeAction(), tray().showAction());
    QTest::keyClick(tray().menu(), Qt::Key_Return);
    test::drainEvents();
    EXPECT_FALSE(tray().menu()->isVisible());
    EXPECT_FALSE(shell().window.isMinimized());
    EXPECT_TRUE(shell().window.isVisible());

    tray().quitAction()->trigger();
    // Neither check waits, so the window has to be hidden and its handler called before trigger()
    // returns.
    EXPECT_FALSE(shell().window.isVisible());
    EXPECT_EQ(closes, 1);
    // Closing the window as well, or showing it, does not start a second close.
    shell().window.close();
    // Once the window has closed, the show entry must not bring it back.
    tray().showAction()->trigger();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(shell().window.isVisible());
}

// Reads the menu twice for each language, once from its actions and once through the accessibility
// interface, and expects the same list from both.
TEST_F(TrayTest, TheMenuSpeaksTheChosenLanguageToScreenReadersToo) {
    struct Case {
        const char* language;
        QStringList entries;
    };
    // English comes last, so its texts have to be reached by a change from Italian and cannot just
    // be the ones the menu started with.
    const Case cases[] = {
        {"de", {"Drevik ORLU anzeigen", "Verbinden", "", "Beenden"}},
        {"es", {"Mostrar Drevik ORLU", "Conectar", "", "Salir"}},
        {"fr", {"Afficher Drevik ORLU", "Connecter", "", "Quitter"}},
        {"it", {"Mostra Drevik ORLU", "Connetti", "", "Esci"}},
        {"en", {"Show Drevik ORLU", "Connect", "", "Quit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        shell().context().locale().setLocaleRaw(QString::fromLatin1(c.language));
        QStringList entries;
        for (QAction* action : tray().menu()->actions()) {
            entries << action->text();
        }
        EXPECT_EQ(entries, c.entries);
        // Qt owns this interface and it must not be deleted here. The result is null when there is
        // none, hence the assertion before it is used.
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(tray().menu());
        ASSERT_NE(menu, nullptr);
        // The menu's own name is the same in every language, unlike its entries.
        EXPECT_EQ(menu->text(QAccessible::Name), "Drevik ORLU");
        QStringList spoken;
        for (int i = 0; i < menu->childCount(); ++i) {
            QAccessibleInterface* entry = menu->child(i);
            if (entry->role() == QAccessible::MenuItem) {
                spoken << entry->text(QAccessible::Name);
            } else {
                EXPECT_EQ(entry->role(), QAccessible::Separator);
                // A separator has no name to speak, but it keeps its place in the list so that the
                // positions still match.
                spoken << QString();
            }
        }
        EXPECT_EQ(spoken, c.entries);
    }
}

}  // namespace

// The window's icon reads a size's file only when drawn: between two files the larger is scaled
// down, beyond the largest nothing is scaled up, and a disabled look comes from the style.
TEST(ApplicationIcon, DrawsEverySizeFromTheNearestFileAtLeastAsLarge) {
    const QIcon icon = app::applicationIcon();
    QList<QSize> sizes;
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        sizes.append(QSize(side, side));
    }
    // The list is compared in order, so the icon has to report its sizes from small to large.
    EXPECT_EQ(icon.availableSizes(), sizes);
    // 40 lies between the files of 32 and 48, so the one of 48 is scaled down to exactly 40.
    EXPECT_EQ(icon.actualSize(QSize(40, 40)), QSize(40, 40));
    EXPECT_EQ(icon.pixmap(QSize(40, 40)).size(), QSize(40, 40));
    // 512 is beyond the largest file, so 256 comes back and the caller gets less than it asked
    // for.
    EXPECT_EQ(icon.actualSize(QSize(512, 512)), QSize(256, 256));
    EXPECT_EQ(icon.pixmap(QSize(512, 512)).size(), QSize(256, 256));
    // A wide request gets the square that fits it.
    EXPECT_EQ(icon.pixmap(QSize(64, 32)).size(), QSize(32, 32));

    // The disabled picture must keep the size and still differ in its pixels.
    const QImage normal = icon.pixmap(QSize(48, 48)).toImage();
    const QImage disabled = icon.pixmap(QSize(48, 48), QIcon::Disabled).toImage();
    EXPECT_FALSE(normal.isNull());
    EXPECT_EQ(disabled.size(), normal.size());
    EXPECT_NE(disabled, normal);
}
