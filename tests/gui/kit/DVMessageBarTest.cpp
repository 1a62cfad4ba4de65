/*
 * Tests the message bar at the bottom of a window: when it appears, where it lies, what takes it
 * away and which language its button uses. Each test builds a fresh BarWindow and drives the bar
 * through it. Time is moved by hand on the window's clock, and alerts need a pass of the event
 * loop before they can be seen.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "KitTestSupport.h"
#include "ManualKitClock.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVMessageBar.h"
#include "i18n/LocaleSettings.h"

using namespace drevik::components;
using drevik::test::drainEvents;

namespace {

// The window is resized before the bar is made and shown after it, so the bar exists through the
// window's first show.
struct BarWindow {
    BarWindow() {
        window.resize(600, 720);
        bar = new DVMessageBar(&window, settings, &clock);
        window.show();
    }
    // Settings and clock stand before the window so that they are destroyed after it: the window
    // owns the bar, which was given both.
    drevik::i18n::LocaleSettings settings;
    drevik::test::ManualKitClock clock;
    QWidget window;
    DVMessageBar* bar;
};

TEST(DVMessageBar, AnAlertShowsAfterTheCurrentFrameAndANewOneReplacesIt) {
    BarWindow w;
    w.bar->showAlert("Please firstly disconnect");
    EXPECT_FALSE(w.bar->isShowing()) << "not in the middle of the caller's own drawing";
    drainEvents();
    EXPECT_TRUE(w.bar->isShowing());
    EXPECT_EQ(w.bar->message(), "Please firstly disconnect");
    // bottom() is the last row inside the rectangle, so a 720 high window gives 719.
    EXPECT_EQ(w.bar->geometry().bottom(), w.window.height() - 1);
    EXPECT_EQ(w.bar->width(), w.window.width());

    w.bar->showAlert("Error: service away");
    drainEvents();
    EXPECT_EQ(w.bar->message(), "Error: service away");
    EXPECT_EQ(w.window.findChildren<DVMessageBar*>().size(), 1);

    w.window.resize(1200, 720);
    EXPECT_EQ(w.bar->width(), 1200);
}

TEST(DVMessageBar, AHiddenBarIsPlacedForTheWindowItShowsIn) {
    BarWindow w;
    EXPECT_FALSE(w.bar->isVisible()) << "the window showing does not show the bar";
    w.window.resize(900, 500);
    w.bar->showAlert("Error: service away");
    drainEvents();
    EXPECT_EQ(w.bar->geometry().bottom(), 499);
    EXPECT_EQ(w.bar->width(), 900);
}

TEST(DVMessageBar, OkHidesItByMouseOrKeyboard) {
    BarWindow w;
    w.bar->showMessage("Copied to clipboard");
    QTest::mouseClick(w.bar->okButton(), Qt::LeftButton);
    EXPECT_FALSE(w.bar->isShowing());

    w.bar->showMessage("Copied to clipboard");
    w.bar->okButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.bar->okButton(), Qt::Key_Space);
    EXPECT_FALSE(w.bar->isShowing());
}

TEST(DVMessageBar, GoesAwayByItselfAndANewMessageGetsItsFullTime) {
    BarWindow w;
    w.bar->showMessage("First");
    w.clock.advance(DVMessageBar::kShowFor - std::chrono::milliseconds(1000));
    w.bar->showMessage("Second");
    // With a show time of K, the second message starts at K - 1 s and is due at 2K - 1 s. This
    // step stops one second short of that.
    w.clock.advance(DVMessageBar::kShowFor - std::chrono::milliseconds(1000));
    EXPECT_TRUE(w.bar->isShowing());
    w.clock.advance(std::chrono::milliseconds(1000));
    EXPECT_FALSE(w.bar->isShowing());
}

TEST(DVMessageBar, TheActionFollowsTheLanguage) {
    BarWindow w;
    EXPECT_EQ(w.bar->okButton()->label(), "OK");
    w.settings.setLocaleRaw(u"es");
    EXPECT_EQ(w.bar->okButton()->label(), "Aceptar");
}

}  // namespace
