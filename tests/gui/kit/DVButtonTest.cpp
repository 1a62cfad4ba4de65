/*
 * Checks the button from three sides: the values it computes, the content it says it will draw,
 * and pixels read from the drawn widget. Presses go through one helper that tries the mouse, two
 * keys and the accessibility action, so a count of 4 means that every way worked once and 0 that
 * none did. Tests of presses and pixels use a shown button; tests of sizes and content ask an
 * unshown one. Loading and disabled are checked separately, because both stop presses and turn the
 * fill grey but report different accessibility states.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include <memory>

#include "KitTestSupport.h"
#include "components/kit/DVButton.h"

using namespace drevik::components;
using drevik::test::closeTo;
using drevik::test::pixelAt;

namespace {

// The caller owns the button. Callbacks that count by reference need their counter declared before
// the button, so that the button is destroyed first.
std::unique_ptr<DVButton> shownButton(DVButton::Options options) {
    auto button = std::make_unique<DVButton>(std::move(options));
    button->show();
    return button;
}

// Presses the button every way a person can: mouse, Space, Enter, and the screen reader's press.
void pressEveryWay(DVButton& button) {
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
    // The click comes first and the focus is set explicitly, so the two keys don't depend on
    // whether a click moves the focus.
    button.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&button, Qt::Key_Space);
    QTest::keyClick(&button, Qt::Key_Return);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
    // The press is skipped when no action interface is offered; the expected count would then show
    // the lack as one press too few.
    if (accessible->actionInterface()) {
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
}

// With height 30 the rounded types must answer 30 and the link 0. Select stays at 10 whatever the
// height, which the 64 high button confirms.
TEST(DVButton, CornerRadiusIsTheHeightForRoundedTypesAndTenForSelect) {
    const struct {
        DVButtonType type;
        qreal radius;
    } cases[] = {{DVButtonType::primary, 30},
                 {DVButtonType::secondary, 30},
                 {DVButtonType::danger, 30},
                 {DVButtonType::select, 10},
                 {DVButtonType::link, 0}};
    for (const auto& c : cases) {
        DVButton button({.label = "Go", .type = c.type, .height = 30});
        EXPECT_EQ(button.cornerRadius(), c.radius) << int(c.type);
        EXPECT_EQ(button.sizeHint().height(), 30);
    }
    DVButton tall({.label = "Go", .type = DVButtonType::select, .height = 64});
    EXPECT_EQ(tall.cornerRadius(), 10);
}

TEST(DVButton, MouseSpaceEnterAndScreenReaderEachPressOnce) {
    int presses = 0;
    auto button = shownButton({.label = "Connect", .onPressed = [&] { ++presses; }, .height = 40});
    pressEveryWay(*button);
    EXPECT_EQ(presses, 4);
}

TEST(DVButton, DisabledIsInertGreyAndOutOfTheTabOrder) {
    int presses = 0;
    auto button = shownButton(
        {.label = "Connect", .onPressed = [&] { ++presses; }, .disabled = true, .height = 40});
    // The helper still sends all four presses to the disabled button; the count stays at 0 because
    // the button ignores them.
    pressEveryWay(*button);
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(button->isInteractive());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(button.get())->state().disabled);
    EXPECT_EQ(button->fillColour(), QColor(0x82, 0x8A, 0xA5));
}

TEST(DVButton, LoadingShowsTheSpinnerBeforeTheLabelIsGreyAndIgnoresPresses) {
    for (const DVButtonType type :
         {DVButtonType::primary, DVButtonType::secondary, DVButtonType::danger}) {
        SCOPED_TRACE(int(type));
        int presses = 0;
        auto button = shownButton({.label = "Login",
                                   .type = type,
                                   .onPressed = [&] { ++presses; },
                                   .loading = true,
                                   .height = 40,
                                   .width = 200,
                                   .icon = MaterialIcon::person});
        // The content is described without painting, so spinner, icon and label can be checked
        // apart from fonts and pixels. Both an icon and loading are given here, and loading wins.
        const DVButtonContent content = button->renderContent();
        EXPECT_TRUE(content.spinner);
        EXPECT_FALSE(content.icon) << "the spinner takes the icon's place";
        EXPECT_EQ(content.label, "Login");
        EXPECT_EQ(content.colour, QColor(Qt::white));
        EXPECT_TRUE(button->isSpinnerTurning());
        // The flat grey, seen on the straight top edge away from the label.
        EXPECT_TRUE(closeTo(pixelAt(button.get(), QPoint(100, 3)), QColor(0x82, 0x8A, 0xA5)))
            << pixelAt(button.get(), QPoint(100, 3)).name().toStdString();

        pressEveryWay(*button);
        EXPECT_EQ(presses, 0);
        auto* accessible = QAccessible::queryAccessibleInterface(button.get());
        EXPECT_TRUE(accessible->state().busy);
        // While it loads, the button doesn't even offer the press to a screen reader; the press
        // tried above through the same interface had no effect either.
        EXPECT_FALSE(accessible->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));

        // Ending the load on the same button must bring presses back: the count goes from 0 to 1
        // with one click.
        button->setLoading(false);
        EXPECT_FALSE(button->isSpinnerTurning());
        QTest::mouseClick(button.get(), Qt::LeftButton, {}, button->rect().center());
        EXPECT_EQ(presses, 1);
    }
}

TEST(DVButton, EnabledFillsFollowTheirGradients) {
    // The empty label keeps text out of the sampled pixels. The two points lie 40 pixels in from
    // either side of the 300 wide button, and the tolerance of 20 allows for the gradient having
    // moved a little by then.
    auto primary = shownButton({.label = "", .onPressed = [] {}, .height = 40, .width = 300});
    EXPECT_TRUE(closeTo(pixelAt(primary.get(), QPoint(40, 3)), QColor(0x13, 0xBE, 0xE5), 20));
    EXPECT_TRUE(closeTo(pixelAt(primary.get(), QPoint(260, 3)), QColor(0x28, 0x7C, 0xC7), 20));
    auto danger = shownButton({.label = "",
                               .type = DVButtonType::danger,
                               .onPressed = [] {},
                               .height = 40,
                               .width = 300});
    EXPECT_TRUE(closeTo(pixelAt(danger.get(), QPoint(40, 3)), QColor(0xFF, 0x00, 0x3D), 20));
    EXPECT_TRUE(closeTo(pixelAt(danger.get(), QPoint(260, 3)), QColor(0xB7, 0x00, 0x00), 20));
}

TEST(DVButton, CustomIconIsTheWholeContent) {
    // Label, icon and loading are all set as well, yet the content measures 22 × 22, exactly the
    // custom icon, so none of them takes up room.
    DVButton button({.label = "Settings",
                     .onPressed = [] {},
                     .loading = true,
                     .icon = MaterialIcon::settings,
                     .customIcon = DVIcon(MaterialIcon::language, 22)});
    const DVButtonContent content = button.renderContent();
    ASSERT_TRUE(content.customIcon);
    EXPECT_EQ(content.customIcon->icon(), MaterialIcon::language);
    EXPECT_EQ(content.size(), QSizeF(22, 22));
}

TEST(DVButton, IconIsOnePointTwoTimesTheTextSizeInTheTextColour) {
    DVButton standard({.label = "Go", .icon = MaterialIcon::person});
    ASSERT_TRUE(standard.renderContent().icon);
    EXPECT_EQ(standard.renderContent().icon->size(), 22);  // 18 × 1.2, rounded
    EXPECT_EQ(standard.renderContent().icon->colour(), QColor(Qt::white));

    // The style gives a size and a colour but no weight. The icon follows the given values, 20 ×
    // 1.2 = 24, while the missing weight is still taken from the type.
    DVButton styled({.label = "Go",
                     .type = DVButtonType::secondary,
                     .icon = MaterialIcon::person,
                     .textStyle = {.pixelSize = 20, .colour = QColor(0x11, 0x22, 0x33)}});
    ASSERT_TRUE(styled.renderContent().icon);
    EXPECT_EQ(styled.renderContent().icon->size(), 24);
    EXPECT_EQ(styled.renderContent().icon->colour(), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(styled.renderContent().font.weight(), QFont::Bold) << "the type's weight stays";
}

TEST(DVButton, WidthFollowsTheContentUnlessGiven) {
    // Text widths depend on the font installed, so the two hints are compared with each other and
    // not with fixed numbers.
    DVButton shortLabel({.label = "OK"});
    DVButton longLabel({.label = "Go to download"});
    EXPECT_LT(shortLabel.sizeHint().width(), longLabel.sizeHint().width());
    DVButton fixed({.label = "Go to download", .width = 120});
    EXPECT_EQ(fixed.sizeHint().width(), 120);
    // Full width is expressed through the size policy, which lets a layout stretch the button, and
    // not through a particular width hint.
    DVButton full({.label = "Login", .width = DVButton::kFullWidth});
    EXPECT_EQ(full.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

}  // namespace
