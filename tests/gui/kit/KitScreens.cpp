// Renders every control and dialog of the kit to PNG files under the build tree
// (screens/kit/<name>_<width>x<height>.png) for review by eye, at the client's two usual window
// sizes. Each picture is checked for having been drawn at all.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "KitGallery.h"
#include "ManualKitClock.h"
#include "components/kit/ChangeLanguageDialog.h"
#include "components/kit/DVMessageBar.h"
#include "components/kit/DVModal.h"
#include "components/kit/KitAssets.h"
#include "components/kit/ModalOverlay.h"
#include "components/kit/SelectDialog.h"
#include "components/kit/SelectDialogs.h"
#include "i18n/LocaleSettings.h"
#include "support/ReviewPictures.h"

using namespace drevik::components;
using drevik::test::KitGallery;
using drevik::test::ManualKitClock;

namespace {

// Through ValuesIn at the end of the file, each size in this list gives one full run of the tests
// below.
const QList<QSize>& kSizes = drevik::test::kReviewSizes;

QString outputDirectory() {
    return drevik::test::reviewPictureDirectory("kit");
}

// Lets layouts settle and short animations (a label moving onto the outline) finish before the
// picture is taken; this only affects what the pictures show.
void settle() {
    // qWait keeps the event loop turning while it waits, so animations and layouts go on; a plain
    // sleep would freeze them and the picture would show them half done.
    QTest::qWait(250);
}

// Saves the window as it looks now; the picture is checked as worth reviewing.
void saveShot(QWidget* window, const QString& name) {
    // The wait has to come before the grab, since a dialog or focus change made just before this
    // call may still be moving.
    settle();
    drevik::test::saveReviewPicture(window->grab().toImage(), outputDirectory(), name,
                                    window->size());
}

// Googletest builds a new fixture for each test and size, so settings, clock and window do not
// carry over from one picture to the next.
class KitScreens : public ::testing::TestWithParam<QSize> {
protected:
    // Runs once before the first test of the suite, not before each one; clearing in SetUp()
    // instead would delete the pictures that earlier tests had just saved.
    static void SetUpTestSuite() { drevik::test::clearReviewPictures(outputDirectory()); }

    // A window of the parameter's size holding `page`, shown.
    QWidget* show(QWidget* page) {
        // The window has no parent, so window_ is its owner; a page added to its layout becomes
        // its child and is deleted with it.
        window_.reset(KitGallery::window(GetParam()));
        // A null page leaves the window empty, for a test that places its own children by hand.
        if (page) {
            window_->layout()->addWidget(page);
        }
        window_->show();
        window_->activateWindow();
        // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. A
        // window that does not become active fails the test, but the picture is still taken.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        settle();
        return window_.get();
    }

    drevik::i18n::LocaleSettings settings_;
    ManualKitClock clock_;
    // Declared last so that it is destroyed first: widgets in the window may hold timers of
    // clock_, and such a timer reaches into the clock when it is destroyed.
    std::unique_ptr<QWidget> window_;
};

TEST_P(KitScreens, Buttons) {
    saveShot(show(KitGallery::buttonsPage(settings_)), "buttons");
}

TEST_P(KitScreens, KeyboardFocus) {
    QWidget* window = show(KitGallery::buttonsPage(settings_));
    // Walk with Tab as a keyboard user would, to where each kind of focus ring shows.
    QTest::keyClick(window, Qt::Key_Tab);
    saveShot(window, "focus_primary");
    // QTest sends a key straight to the widget it is given, so the focused widget is asked for
    // again on each round; with the Tab above this makes ten steps.
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    saveShot(window, "focus_later");
}

TEST_P(KitScreens, Inputs) {
    QWidget* window = show(KitGallery::inputsPage(settings_));
    saveShot(window, "inputs");
}

TEST_P(KitScreens, Displays) {
    QWidget* window = show(KitGallery::displaysPage(settings_, clock_));
    // Fires what falls due in three seconds of the manual clock, at once. The real wait in
    // settle() does not move that clock, so the picture shows the state at exactly three seconds.
    clock_.advanceSeconds(3);
    saveShot(window, "displays");
}

TEST_P(KitScreens, Table) {
    saveShot(show(KitGallery::tablePage()), "table");
}

TEST_P(KitScreens, TableKeyboard) {
    QWidget* window = show(KitGallery::tablePage());
    // Tab into the rows, then the arrows to an Edit link: the ring shows round its cell.
    QTest::keyClick(window, Qt::Key_Tab);
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) {
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    saveShot(window, "table_keyboard");
}

TEST_P(KitScreens, SelectDialog) {
    QWidget* window = show(KitGallery::buttonsPage(settings_));
    // The last argument is a zero-based index, so 2 marks "Country" as selected. The callback is
    // empty because nothing is chosen here.
    showSelectDialog(
        window, [](int) {}, {"Any node", "Continent", "Country", "Node address"}, "Pu1", 2);
    saveShot(window, "select_dialog");
}

TEST_P(KitScreens, SelectDialogWithFilter) {
    QWidget* window = show(KitGallery::buttonsPage(settings_));
    QStringList countries;
    for (const char* name : {"Austria", "Belgium", "Brazil",  "Canada",      "Côte d'Ivoire",
                             "Denmark", "España",  "Finland", "France",      "Germany",
                             "Iceland", "Ireland", "Italy",   "Japan",       "Netherlands",
                             "Norway",  "Panamá",  "Poland",  "Switzerland", "United Kingdom"}) {
        countries.append(QString::fromUtf8(name));
    }
    // Index 8 is France, which also contains "an", so the selected entry is still among the
    // matches in the second picture.
    SelectDialog* dialog = showSelectDialog(
        window, [](int) {}, countries, "Country", 8, settings_.translations().auditLog().filter());
    saveShot(window, "select_dialog_filter_open");
    dialog->setFilter("an");
    saveShot(window, "select_dialog_filter_typed");
}

TEST_P(KitScreens, LanguageDialog) {
    QWidget* window = show(KitGallery::inputsPage(settings_));
    showChangeLanguageDialog(window, settings_);
    saveShot(window, "language_dialog");
}

TEST_P(KitScreens, Alert) {
    QWidget* window = show(KitGallery::buttonsPage(settings_));
    // The window is the bar's parent and deletes it. The bar runs on clock_, which nothing
    // advances here, so no timer on that clock can fire during the wait before the picture.
    auto* bar = new DVMessageBar(window, settings_, &clock_);
    bar->showMessage(settings_.translations().error().pleaseFirstlyDisconnect());
    saveShot(window, "alert");
}

TEST_P(KitScreens, LongModalScrolls) {
    QWidget* window = show(KitGallery::buttonsPage(settings_));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 0, 16, 16);
    for (int i = 0; i < 40; ++i) {
        column->addWidget(new QLabel(QString("Log line %1: route started").arg(i + 1)));
    }
    ModalOverlay::open(window, new DVModal(settings_.translations().app().reportABug(), body),
                       "log");
    saveShot(window, "modal_long");
}

TEST_P(KitScreens, Assets) {
    QWidget* window = show(nullptr);
    // Siblings created later are drawn above earlier ones, so the background has to come first,
    // and the dark strip before the logo that lies on it.
    auto* background = new QLabel(window);
    background->setGeometry(window->rect());
    background->setPixmap(
        QPixmap::fromImage(KitAssets::renderCovering(KitAssets::background(), window->size())));
    auto* logo = new QLabel(window);
    logo->setPixmap(KitAssets::render(KitAssets::logo(), QSize(350, 100)));
    logo->setGeometry((window->width() - 350) / 2, 120, 350, 100);
    auto* bar = new QLabel(window);
    bar->setGeometry(0, 0, window->width(), 56);
    bar->setStyleSheet(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1A2A63, "
        "stop:1 #10102A);");
    auto* dark = new QLabel(window);
    dark->setPixmap(KitAssets::render(KitAssets::logoWhiteOnDark(), QSize(139, 40)));
    dark->setGeometry(25, 8, 139, 40);
    // Four icons in slots of 50 pixels take 200; in a window 1000 wide they start at 400, 450, 500
    // and 550.
    int x = (window->width() - 200) / 2;
    for (const QString& path : {KitAssets::iconBulb(), KitAssets::iconGhost()}) {
        for (const QColor tint : {QColor(0x29, 0x7D, 0xC8), QColor(0x82, 0x8A, 0xA5)}) {
            auto* icon = new QLabel(window);
            icon->setPixmap(KitAssets::render(path, QSize(30, 30), 1.0, tint));
            icon->setGeometry(x, 280, 30, 30);
            x += 50;
        }
    }
    // Children added to a window that is already visible stay hidden until they are shown; without
    // this loop the picture would be an empty window.
    for (QWidget* child : window->findChildren<QLabel*>()) {
        child->show();
    }
    saveShot(window, "assets");
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, KitScreens, ::testing::ValuesIn(kSizes),
    [](const ::testing::TestParamInfo<QSize>& info) {
        // Googletest accepts only letters, digits and underscores in these names and needs them
        // unique, hence an "x" between width and height and no size listed twice.
        return QString("%1x%2").arg(info.param.width()).arg(info.param.height()).toStdString();
    });

}  // namespace
