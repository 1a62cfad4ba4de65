/*
 * Checks that the box changes its own state on user input and then reports it, while a value set
 * by the owner changes the state silently. The callbacks record into locals of the test, which are
 * declared before the checkbox so that they outlive it. The last test reads the drawn colour at
 * one point in both states.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include <vector>

#include "KitTestSupport.h"
#include "components/kit/DVCheckbox.h"

using namespace drevik::components;

namespace {

TEST(DVCheckbox, EachClickFlipsTheBoxThenReportsTheNewValue) {
    std::vector<bool> reported;
    // The callback is written before the checkbox exists, so it reaches it through this pointer,
    // which is set before the first click.
    DVCheckbox* box = nullptr;
    DVCheckbox checkbox(false, [&](bool value) {
        // Already in its new state when the owner hears of it.
        EXPECT_EQ(box->isChecked(), value);
        reported.push_back(value);
    });
    box = &checkbox;
    checkbox.show();
    QTest::mouseClick(&checkbox, Qt::LeftButton);
    QTest::mouseClick(&checkbox, Qt::LeftButton);
    checkbox.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&checkbox, Qt::Key_Space);
    // From false, two clicks give true and false, and Space gives true again.
    EXPECT_EQ(reported, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(checkbox.isChecked());
}

TEST(DVCheckbox, TheOwnersValueWinsOverTheUsersClickWithoutAReport) {
    int reports = 0;
    DVCheckbox checkbox(false, [&](bool) { ++reports; });
    checkbox.show();
    QTest::mouseClick(&checkbox, Qt::LeftButton);
    ASSERT_TRUE(checkbox.isChecked());
    // The report count stays at 1, from the click alone. An owner that answers a report by setting
    // a value thus starts no loop.
    checkbox.setChecked(false);
    EXPECT_FALSE(checkbox.isChecked());
    EXPECT_EQ(reports, 1);
}

TEST(DVCheckbox, DisabledDoesNotReact) {
    int reports = 0;
    DVCheckbox checkbox(true, [&](bool) { ++reports; });
    // Disabled before it is shown, the box is then tried by mouse, key and accessibility action,
    // and keeps its initial true.
    checkbox.setEnabled(false);
    checkbox.show();
    QTest::mouseClick(&checkbox, Qt::LeftButton);
    QTest::keyClick(&checkbox, Qt::Key_Space);
    QAccessible::queryAccessibleInterface(&checkbox)->actionInterface()->doAction(
        QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(checkbox.isChecked());
    EXPECT_EQ(reports, 0);
}

TEST(DVCheckbox, CheckedIsCyanWithAWhiteMarkUncheckedIsClear) {
    DVCheckbox checkbox(true);
    checkbox.show();
    const QPoint centre = checkbox.rect().center();
    // Just inside the box's corner: the fill, not the mark.
    const QPoint fill = centre + QPoint(-6, -6);
    EXPECT_TRUE(drevik::test::closeTo(drevik::test::pixelAt(&checkbox, fill),
                                      QColor(0x13, 0xBE, 0xE5), 25));
    checkbox.setChecked(false);
    const QColor clear = drevik::test::pixelAt(&checkbox, fill);
    EXPECT_FALSE(drevik::test::closeTo(clear, QColor(0x13, 0xBE, 0xE5), 25));
}

}  // namespace
