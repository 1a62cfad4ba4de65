// The main view's frame: side bar, top bar menu and sign-out, against drevikd-sim.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "ScreensFixture.h"
#include "app/ApplicationModes.h"
#include "components/kit/DVInput.h"
#include "components/kit/DVMessageBar.h"
#include "components/kit/KitAssets.h"
#include "components/kit/KitColours.h"
#include "components/kit/ModalOverlay.h"
#include "components/kit/SelectDialog.h"
#include "config/BuildConfig.h"
#include "i18n/LocaleSettings.h"
#include "link/RPCClient.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/AuthProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/ModeController.h"
#include "providers/RootView.h"
#include "screens/auth/AuthCard.h"
#include "screens/common/ScreenLinks.h"
#include "screens/frame/DVSidebar.h"
#include "screens/frame/DVSidebarEntry.h"
#include "screens/frame/DVTopbar.h"
#include "screens/frame/LayoutCentered.h"
#include "screens/frame/MainView.h"
#include "screens/frame/TopbarMenu.h"
#include "screens/frame/TopbarMenuEntry.h"
#include "screens/frame/TopbarUserButton.h"
#include "screens/frame/UserBadge.h"
#include "screens/services/InvisibleServicePage.h"
#include "support/AwaitTask.h"
#include "support/ScreenReaderGaps.h"

using namespace drevik;
using namespace std::chrono_literals;
using providers::AppRoute;
using providers::ShellPage;
using screens::DVTopbarItem;

namespace {

// Asks the service itself instead of reading the client's own state, so a route the client has
// merely lost sight of would still be found. Every status other than ROUTE_INACTIVE counts as
// running, and an empty route list gives false.
QCoro::Task<bool> serviceRunsARoute(link::RPCClient& rpc) {
    const auto routes = co_await rpc.getAllRoutes();
    co_return std::any_of(routes.begin(), routes.end(), [](const models::DrevikRoute& route) {
        return route.status != models::UserRouteStatus::ROUTE_INACTIVE;
    });
}

// The helpers look everything up through the current shell on each call, so they work only after
// bootShell(), and what they return belongs to that shell: a pointer kept across a second
// bootShell() is dangling.
class Frame : public test::ScreensSuite {
protected:
    screens::MainView* view() { return shell().window.mainView(); }
    screens::DVSidebarEntry* entry(const char* label) { return view()->sidebar()->entry(label); }
    // Returns whatever menu the top bar holds straight after the click, without running queued
    // events, so it relies on the menu being created within the click itself. Choosing an entry
    // closes the menu, so each further choice needs a new call.
    screens::TopbarMenu* openMenu() {
        test::click(view()->topbar()->userButton());
        return view()->topbar()->menu();
    }
};

TEST_F(Frame, SideBarRefusesToLeaveWhileTheRouteRunsAndSignOutStopsIt) {
    prepareService(true, true);
    bootShell();
    ASSERT_EQ(shell().route(), models::ApplicationMode::invisibleAccess);
    // The route was started over another link before this shell existed, so the entry turns active
    // only once the client has learned of it. Clicking Services earlier could find no running
    // route and leave the page.
    ASSERT_TRUE(test::waitUntil([this] { return entry("Access")->item().isActive; }, 10s));
    EXPECT_FALSE(entry("Services")->item().isActive);
    EXPECT_TRUE(entry("Access")->isSelected());

    test::click(entry("Services"));
    // The alert is waited for because it may be queued. Checking route and selection only after it
    // has appeared shows that the refused click changed neither.
    ASSERT_TRUE(test::waitUntil([this] { return !shell().alert().isEmpty(); }, 5s));
    EXPECT_EQ(shell().alert(), "Please firstly disconnect");
    EXPECT_EQ(shell().route(), models::ApplicationMode::invisibleAccess);
    EXPECT_TRUE(entry("Access")->isSelected());

    // The entry already selected does nothing, even while the route runs.
    shell().window.messageBar()->dismiss();
    // With the earlier alert dismissed, an empty alert text after this click shows that the click
    // itself raised none. Events are drained first so that a queued alert would be seen.
    test::click(entry("Access"));
    test::drainEvents();
    EXPECT_TRUE(shell().alert().isEmpty());
    EXPECT_EQ(shell().route(), models::ApplicationMode::invisibleAccess);

    screens::TopbarMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    test::click(menu->entry(DVTopbarItem::signOut));
    ASSERT_TRUE(test::waitUntil([this] { return shell().route() == ShellPage::signin; }, 15s));
    EXPECT_EQ(shell().context().auth().status(), providers::AuthStatus::loggedOut);
    EXPECT_TRUE(card()->isVisible());
    EXPECT_TRUE(card()->emailField()->text().isEmpty());
    // Reaching the sign-in page says nothing about the service, so the routes are read back from
    // it. This uses the client's own link, which therefore has to outlive the sign-out.
    EXPECT_FALSE(test::await(serviceRunsARoute(shell().drevik.rpc())));
}

TEST_F(Frame, PagesWithoutAnEntryShowTheFirstOneSelected) {
    prepareService(true);
    bootShell();
    ASSERT_EQ(shell().route(), models::ApplicationMode::invisibleAccess);
    // Leaves the first entry on purpose: only from Services can a later selection of Access be
    // told from one that never moved.
    test::click(entry("Services"));
    EXPECT_EQ(shell().route(), models::ApplicationMode::invisibleServices);
    EXPECT_TRUE(entry("Services")->isSelected());
    EXPECT_FALSE(entry("Access")->isSelected());
    EXPECT_NE(qobject_cast<screens::InvisibleServicePage*>(view()->currentPage()), nullptr);

    // With the platform pages in the side bar the gateway page has an entry of its own.
    shell().context().router().navigateTo(models::ApplicationMode::brelloc, true);
    // The expected entry follows the build's configuration: where the platform pages are supported
    // Gateway is listed and selected, otherwise the selection falls back to Access, the first
    // entry.
    EXPECT_TRUE(
        entry(config::IS_ANONYMISATION_PLATFORM_SUPPORT() ? "Gateway" : "Access")->isSelected());
    EXPECT_FALSE(entry("Services")->isSelected());
}

TEST_F(Frame, MenuListsTheUsersItemsAndActsOnThem) {
    prepareService(true);
    bootShell();
    const QString name = view()->topbar()->userName();
    // The badge is compared with this name further down, so it is first made sure that the name is
    // not just the text "User".
    ASSERT_NE(name, "User");
    screens::TopbarMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    QStringList texts;
    for (auto* item : menu->entries()) {
        texts << item->text();
    }
    // Comparing the whole list fixes the order as well as the texts, so an entry added, dropped or
    // moved in the menu has to be changed here too.
    EXPECT_EQ(texts, QStringList({"My account", "Settings", "Web interface users",
                                  "Change language", "Report a bug", "Sign out"}));
    EXPECT_EQ(menu->entry(DVTopbarItem::signOut)->colour(),
              drevik::components::colours::signOutRed);
    auto* badge = menu->findChild<screens::UserBadge*>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->name(), name);

    // Keyboard: the first entry has the focus, Down moves on, Enter chooses.
    EXPECT_TRUE(menu->entry(DVTopbarItem::myAccount)->hasFocus());
    // The arrow keys go to the menu and not to the focused entry, so the menu itself has to move
    // the focus. Up then returns to the first entry, which is the one that gets Return.
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_TRUE(menu->entry(DVTopbarItem::settings)->hasFocus());
    QTest::keyClick(menu, Qt::Key_Up);
    QTest::keyClick(menu->entry(DVTopbarItem::myAccount), Qt::Key_Return);
    test::drainEvents();
    EXPECT_EQ(view()->topbar()->menu(), nullptr) << "choosing closes the menu";
    // The opener installed by bootShell() records the address here instead of starting a browser.
    // Only the scheme and the end of the path are checked, which leaves the host free to differ.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().startsWith("https://"));
    EXPECT_TRUE(opened.first().endsWith("/dashboard/profile/"));

    test::click(openMenu()->entry(DVTopbarItem::changeLanguage));
    test::drainEvents();
    EXPECT_NE(shell().window.findChild<components::SelectDialog*>(), nullptr);
    // The language dialog has to go before the next lookup: findChild() takes any ModalOverlay in
    // the window, so one left open would let the settings check pass by itself.
    shell().window.closeDialogsAboveRoot();
    test::drainEvents();

    test::click(openMenu()->entry(DVTopbarItem::settings));
    test::drainEvents();
    EXPECT_NE(shell().window.findChild<components::ModalOverlay*>(), nullptr);
}

TEST_F(Frame, KeyboardAndScreenReadersReachTheFrame) {
    prepareService(true);
    bootShell();
    EXPECT_EQ(test::screenReaderGaps(&shell().window), QStringList());
    // An initializer list needs a single element type, hence the casts from the two different
    // widget classes to QWidget*.
    for (QWidget* control :
         {static_cast<QWidget*>(entry("Access")), static_cast<QWidget*>(entry("Services")),
          static_cast<QWidget*>(view()->topbar()->userButton())}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Button);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
        // Masking accepts every policy that includes tabbing: Qt::StrongFocus is 11 and 11 & 1
        // gives 1, which is Qt::TabFocus, while Qt::ClickFocus is 2 and 2 & 1 gives 0, which
        // fails.
        EXPECT_EQ(control->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(entry("Services"))->text(QAccessible::Name),
              "Services");

    // Space on the user's button opens the menu, Escape closes it, Enter on an entry chooses.
    view()->topbar()->userButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view()->topbar()->userButton(), Qt::Key_Space);
    screens::TopbarMenu* menu = view()->topbar()->menu();
    ASSERT_NE(menu, nullptr);
    // A menu of menu items, each named by its text and chosen by its press action.
    EXPECT_EQ(test::screenReaderGaps(menu), QStringList());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(menu)->role(), QAccessible::PopupMenu);
    for (screens::TopbarMenuEntry* item : menu->entries()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
        EXPECT_EQ(accessible->role(), QAccessible::MenuItem) << item->text().toStdString();
        EXPECT_EQ(accessible->text(QAccessible::Name), item->text());
        // The menu must be the direct accessible parent; a container widget put between menu and
        // entries would fail here unless it stayed out of the accessible tree.
        EXPECT_EQ(accessible->parent()->role(), QAccessible::PopupMenu);
    }
    QTest::keyClick(menu, Qt::Key_Escape);
    test::drainEvents();
    EXPECT_EQ(view()->topbar()->menu(), nullptr);

    menu = openMenu();
    QAccessibleInterface* changeLanguage =
        QAccessible::queryAccessibleInterface(menu->entry(DVTopbarItem::changeLanguage));
    ASSERT_NE(changeLanguage->actionInterface(), nullptr);
    // Goes through the accessibility action with no mouse or key event, the way an assistive tool
    // presses an entry. Neither the interface nor the menu pointer is used afterwards, since
    // choosing closes the menu.
    changeLanguage->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    test::drainEvents();
    EXPECT_EQ(view()->topbar()->menu(), nullptr) << "choosing closes the menu";
    EXPECT_NE(shell().window.findChild<components::SelectDialog*>(), nullptr);
    shell().window.closeDialogsAboveRoot();
    test::drainEvents();

    entry("Services")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(entry("Services"), Qt::Key_Return);
    EXPECT_EQ(shell().route(), models::ApplicationMode::invisibleServices);
}

// A screen reader reads the tree while the window changes under it: what an interface said it
// held before a page or dialog went away must not lead it out of what it holds after.
TEST_F(Frame, ScreenReadersAskingAcrossAPageChangeGetNoStrayChild) {
    prepareService(true);
    bootShell();
    // The first round builds each page; the second changes between pages already built.
    for (int round = 0; round < 2; ++round) {
        for (const test::SideBarPage& page : test::sideBarPages()) {
            SCOPED_TRACE(page.entry);
            // The counts must be taken before the click: answersOutOfRange() then asks the changed
            // tree with the old counts, as a reader would that had counted the children before the
            // page went away.
            const test::AccessibleChildCounts before(&shell().window);
            test::click(entry(page.entry));
            test::drainEvents();
            EXPECT_EQ(before.answersOutOfRange(), QStringList());
            // The page area is named after the page it shows, not left a bare "layered pane".
            QAccessibleInterface* stack =
                QAccessible::queryAccessibleInterface(view()->currentPage()->parentWidget());
            // The page's parent is looked up again after every press and must be the layered pane
            // itself, so a wrapper put around the pages would break this check.
            EXPECT_EQ(stack->role(), QAccessible::LayeredPane);
            EXPECT_EQ(stack->text(QAccessible::Name), page.title);
        }
    }
    for (DVTopbarItem item :
         {DVTopbarItem::settings, DVTopbarItem::changeLanguage, DVTopbarItem::reportBug}) {
        // A scoped enum cannot be streamed into the trace, so its number is shown.
        SCOPED_TRACE(static_cast<int>(item));
        test::click(openMenu()->entry(item));
        test::drainEvents();
        ASSERT_NE(shell().window.findChild<components::ModalOverlay*>(), nullptr);
        // One snapshot serves twice: asked at once, its counts match the open dialog, and asked
        // again after closing, they are out of date and must still lead to nothing stray.
        const test::AccessibleChildCounts open(&shell().window);
        EXPECT_EQ(open.answersOutOfRange(), QStringList());
        shell().window.closeDialogsAboveRoot();
        test::drainEvents();
        EXPECT_EQ(open.answersOutOfRange(), QStringList());
    }
}

// An empty name and one of blanks alone both fall back to "U". Leading blanks are skipped and the
// letter is put in upper case, so "  émile" gives "É". Both sides are decoded as UTF-8 because
// that letter takes two bytes there.
TEST(UserBadge, InitialOfTheName) {
    const struct {
        const char* name;
        const char* initial;
    } cases[] = {{"", "U"}, {"   ", "U"}, {"demo user", "D"}, {"  émile", "É"}};
    for (const auto& c : cases) {
        EXPECT_EQ(screens::UserBadge::initialOf(QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.initial))
            << c.name;
    }
}

}  // namespace

namespace {

// Stands in for the window: it satisfies the interface that ScreenLinks and MainView ask for,
// while alerts and dialog closing do nothing.
struct SilentRoot : providers::RootView {
    void showAlert(const QString&) override {}
    void closeDialogsAboveRoot() override {}
};

// Builds the view on its own, without a simulator or a shell, so both settings of the platform
// pages are tested whatever the build's configuration says.
TEST(SideBar, ListsAccessAndServicesAloneUnlessThePlatformPagesAreSwitchedOn) {
    struct Case {
        bool platformPages;
        const char* language;
        QStringList labels;
        // Selected on the gateway page.
        QString gatewaySelects;
    };
    // Switching the platform pages on adds three entries after the first two and moves the gateway
    // page's selection from Access to Gateway. In German "Access" and "Services" stay as they are,
    // while "Platform" becomes "Plattform" and "Tunnels" becomes "Tunnel".
    const Case cases[] = {
        {false, "en", {"Access", "Services"}, "Access"},
        {false, "de", {"Access", "Services"}, "Access"},
        {true, "en", {"Access", "Services", "Platform", "Tunnels", "Gateway"}, "Gateway"},
        {true, "de", {"Access", "Services", "Plattform", "Tunnel", "Gateway"}, "Gateway"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platformPages);
        SCOPED_TRACE(c.language);
        // This link is never started, so the view has to come up without an answer from the
        // service. The objects below are built on one another, and declaring them in this order
        // destroys the view first and the link last.
        link::RPCClient rpc;
        i18n::LocaleSettings locale;
        locale.setLocaleRaw(QString::fromLatin1(c.language));
        providers::AppContext context(rpc, locale);
        app::registerApplicationModes(context, c.platformPages);
        SilentRoot root;
        screens::ScreenLinks links(locale, root);
        screens::MainView view(context, links, root);

        QStringList labels;
        for (const screens::NavItem& item : view.navItems()) {
            labels << item.label;
            EXPECT_FALSE(item.icon.isEmpty()) << item.label.toStdString();
        }
        EXPECT_EQ(labels, c.labels);
        context.router().navigateTo(models::ApplicationMode::brelloc, true);
        // Kept in a local list because begin(), end() and the iterator found must all belong to
        // the same container, which has to live until the label is read.
        const QList<screens::NavItem> listed = view.navItems();
        const auto selected =
            std::find_if(listed.begin(), listed.end(), [&view](const screens::NavItem& item) {
                return item.route == view.sidebar()->selected();
            });
        // Reaching the end would mean that the side bar has selected a route it does not list, and
        // the iterator could not be dereferenced.
        ASSERT_NE(selected, listed.end());
        EXPECT_EQ(selected->label, c.gatewaySelects);
        // Each entry opens its mode's page, whether or not the side bar lists it, and its
        // controller stores the mode it was registered for.
        for (const providers::ModeEntry& mode : context.modes().entries()) {
            EXPECT_TRUE(mode.makePage) << models::toString(mode.mode);
            EXPECT_EQ(mode.controller->mode(), mode.mode);
            // Compares addresses, so forRoute() must hand out the registered entry itself and not
            // a copy. That is also why the loop takes its entries by reference.
            EXPECT_EQ(context.modes().forRoute(mode.mode), &mode);
        }
        // Shell pages such as the sign-in page are not modes, and looking one up gives null
        // instead of some default entry.
        EXPECT_EQ(context.modes().forRoute(providers::ShellPage::signin), nullptr);
    }
}

// How far apart two pictures of one size are, in the largest difference of one colour channel;
// drawing the same picture twice may round an antialiased edge differently by one.
int largestChannelDifference(const QImage& one, const QImage& other) {
    // 255 is the largest difference a channel can have, so pictures of different sizes fail any
    // smaller tolerance, and the loops below never read outside the second picture.
    if (one.size() != other.size()) {
        return 255;
    }
    int largest = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            // Alpha is left out. Pixels (10, 200, 30) and (12, 199, 30) differ by 2, 1 and 0,
            // which makes 2 the result if no other pixel is further apart.
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)),
                                std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    }
    return largest;
}

// The landing screens' picture is drawn on a worker thread: the first frame does not wait for it,
// and once it is there the frame shows exactly what drawing it in place would.
TEST(LayoutCentered, ShowsThePlainBackgroundFirstAndThePictureOnceDrawnForEachSize) {
    // An empty cache directory of the test's own keeps pictures stored by earlier runs from being
    // found, which would make the first frame show one at once. It has to be in place before the
    // first frame is created.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    screens::LayoutCentered frame(new QWidget, false);
    const QColor plain(Qt::white);
    // The order of the sizes matters: at the first there is no earlier picture and the frame is
    // plain, at the second the picture of the first is still there to be shown meanwhile.
    for (const QSize size : {QSize(400, 500), QSize(700, 520)}) {
        frame.resize(size);
        frame.show();
        // Nothing the worker finishes is taken before the event loop runs again.
        ASSERT_FALSE(frame.hasBackground()) << size.width();
        const QImage before = frame.grab().toImage();
        // Two pixels short of the height, which is the last row but one: (200, 498) for the first
        // size and (350, 518) for the second.
        const QPoint bottomCentre(size.width() / 2, size.height() - 2);
        if (size == QSize(400, 500)) {
            EXPECT_EQ(before.pixelColor(bottomCentre), plain) << "the first frame waited";
        } else {
            EXPECT_NE(before.pixelColor(bottomCentre), plain) << "the earlier picture is gone";
        }
        // Creating the spy this late misses nothing, since the worker's result is only taken once
        // the event loop runs, and that first happens in wait().
        QSignalSpy ready(&frame, &screens::LayoutCentered::backgroundReady);
        ASSERT_TRUE(ready.wait(10000)) << size.width();
        ASSERT_TRUE(frame.hasBackground());
        // Drawn with the frame's own device pixel ratio; with another one the two pictures would
        // differ in pixel size and count as 255 apart.
        const QImage drawn = components::KitAssets::renderCovering(
            components::KitAssets::background(), size, frame.devicePixelRatioF());
        EXPECT_LE(largestChannelDifference(frame.grab().toImage(), drawn), 1) << size.width();
    }
    // A later frame of a size drawn before shows the stored picture in its first frame.
    screens::LayoutCentered later(new QWidget, false);
    // A new widget at the first size of the loop: it has drawn nothing itself, so a background
    // present right after show() can only come from what was stored before.
    later.resize(400, 500);
    later.show();
    EXPECT_TRUE(later.hasBackground());
    EXPECT_LE(largestChannelDifference(later.grab().toImage(),
                                       components::KitAssets::renderCovering(
                                           components::KitAssets::background(), QSize(400, 500),
                                           later.devicePixelRatioF())),
              1);
    // The directory is deleted when `cache` goes out of scope, so later tests in this process must
    // not be left pointing at it.
    qunsetenv("XDG_CACHE_HOME");
}

}  // namespace
