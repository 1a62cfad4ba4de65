/*
 * Tests the kit's fonts and the controls that show things: error text, status dot, spinner, hover
 * row, card and modal. The controls are put on real widgets and then read back through their
 * geometry, palette, state or drawn pixels. Where a layout is involved, the test makes it settle
 * before measuring, by running the event loop or by activating the layout.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

#include "KitTestSupport.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVCard.h"
#include "components/kit/DVErrorText.h"
#include "components/kit/DVLoadingIcon.h"
#include "components/kit/DVModal.h"
#include "components/kit/DVStatusIndicator.h"
#include "components/kit/HoverContainer.h"
#include "components/kit/KitFonts.h"
#include "components/kit/MaterialIcon.h"
#include "components/kit/ModalOverlay.h"

using namespace drevik::components;
using drevik::test::closeTo;
using drevik::test::pixelAt;

namespace {

// QFontInfo tells which font was really matched, while QFont repeats what was asked for. A family
// that failed to load would show up here as a substitute.
TEST(KitFonts, TheBundledFamiliesAreTheOnesDrawn) {
    const QFont text = KitFonts::text(14, QFont::ExtraBold);
    EXPECT_EQ(QFontInfo(text).family(), "Manrope");
    EXPECT_EQ(QFontInfo(text).weight(), QFont::ExtraBold);
    const QFont icons = KitFonts::icons(24);
    EXPECT_EQ(QFontInfo(icons).family(), "Material Icons");
    const QFontMetrics metrics(icons);
    for (const MaterialIcon icon : {MaterialIcon::sync, MaterialIcon::visibility,
                                    MaterialIcon::visibilityOff, MaterialIcon::arrowUpward}) {
        // The enum value of an icon is its character code in the icon font, so a missing glyph can
        // be found by looking up that character.
        EXPECT_TRUE(metrics.inFont(QChar(static_cast<char16_t>(icon)))) << int(icon);
    }
}

TEST(DVErrorText, AnEmptyMessageTakesNoSpaceAndAMessageIsBoldRed) {
    QWidget form;
    auto* column = new QVBoxLayout(&form);
    // Without spacing and margins, any distance between the two labels comes from the error line
    // itself.
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* above = new QLabel("Email");
    auto* error = new DVErrorText;
    auto* below = new QLabel("Password");
    column->addWidget(above);
    column->addWidget(error);
    column->addWidget(below);
    column->addStretch();
    form.resize(300, 200);
    form.show();
    QApplication::processEvents();
    EXPECT_FALSE(error->isVisible());
    // bottom() is the last row inside the label, so one more is the first row under it.
    EXPECT_EQ(below->y(), above->geometry().bottom() + 1) << "no gap where the error would be";

    error->setMessage("Incorrect email or password.");
    // Lays the form out at once; otherwise the new positions would wait for the event loop.
    form.layout()->activate();
    EXPECT_TRUE(error->isVisible());
    EXPECT_GT(below->y(), above->geometry().bottom() + 10);
    EXPECT_EQ(error->font().pixelSize(), 15);
    EXPECT_EQ(error->font().weight(), QFont::Bold);
    EXPECT_EQ(error->palette().color(QPalette::WindowText), QColor(0xF4, 0x43, 0x36));

    error->setMessage("");
    form.layout()->activate();
    EXPECT_FALSE(error->isVisible());
    EXPECT_EQ(below->y(), above->geometry().bottom() + 1);
}

TEST(DVStatusIndicator, ActiveIsCyanInactiveLightGreyLoadingTurns) {
    DVStatusIndicator dot(20, DVStatusIndicatorState::active);
    dot.show();
    // The middle of the 20 pixel dot, away from its smoothed edge.
    EXPECT_TRUE(closeTo(pixelAt(&dot, QPoint(10, 10)), QColor(0x13, 0xBE, 0xE5)));
    EXPECT_FALSE(dot.isTurning());
    dot.setState(DVStatusIndicatorState::inactive);
    EXPECT_TRUE(closeTo(pixelAt(&dot, QPoint(10, 10)), QColor(0xD9, 0xD9, 0xD9)));
    dot.setState(DVStatusIndicatorState::loading);
    EXPECT_TRUE(dot.isTurning());
    dot.setState(DVStatusIndicatorState::active);
    EXPECT_FALSE(dot.isTurning());
}

TEST(DVLoadingIcon, TurnsOnlyWhileOnScreen) {
    QWidget page;
    auto* icon = new DVLoadingIcon(24, Qt::red, &page);
    // The icon was made under a page that has not been shown, so being created must not start it.
    EXPECT_FALSE(icon->isTurning());
    page.show();
    EXPECT_TRUE(icon->isTurning());
    page.hide();
    EXPECT_FALSE(icon->isTurning()) << "hiding the page hides the icon";
    page.show();
    EXPECT_TRUE(icon->isTurning());
}

TEST(HoverContainer, ShadesWhileThePointerIsOver) {
    HoverContainer row(new QLabel("Settings"));
    row.show();
    EXPECT_FALSE(row.isHovered());
    // The events are sent straight to the row, so the result does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&row, &enter);
    EXPECT_TRUE(row.isHovered());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&row, &leave);
    EXPECT_FALSE(row.isHovered());
    EXPECT_EQ(row.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

TEST(DVCard, HoldsItsContentInTheGivenBox) {
    auto* content = new QLabel("Inside");
    DVCard card(content, 445, 338);
    card.show();
    EXPECT_EQ(card.size(), QSize(445, 338));
    // The card has become the parent of its content, and so deletes it.
    EXPECT_EQ(content->parentWidget(), &card);
    // White inside, and a faint navy border at the edge.
    EXPECT_EQ(pixelAt(&card, QPoint(200, 300)), QColor(Qt::white));
    const QColor edge = pixelAt(&card, QPoint(200, 0));
    EXPECT_LT(edge.blue(), 255);
    // With 12 % navy the white still gives 0.88 x 255, about 224, so red stays above 200 while
    // blue drops below 255.
    EXPECT_GT(edge.red(), 200) << "about 12 % navy over white";
}

TEST(DVCard, WrappedTextKeepsItsRoomInAWideWindow) {
    // A wide layout must not measure the card's wrapped text at its own width.
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* content = new QWidget;
    auto* inside = new QVBoxLayout(content);
    auto* text =
        new QLabel(QString("You are using version 1.0.0, but the latest version is 1.2.0. "
                           "Please upgrade the application."));
    text->setWordWrap(true);
    auto* button =
        new DVButton({.label = "Go to download", .height = 44, .width = DVButton::kFullWidth});
    inside->addWidget(text);
    inside->addWidget(button);
    auto* card = new DVCard(content, 300);
    // Left alignment lets the card keep its own width of 300 in the 1200 wide window.
    column->addWidget(card, 0, Qt::AlignLeft);
    column->addStretch();
    window.resize(1200, 720);
    window.show();
    QApplication::processEvents();
    // Measured at the window's width the text could pass for a single line and be cut off. At the
    // card's width it needs two or more, and the button below must not be squeezed to make room.
    EXPECT_GE(text->height(), 2 * text->fontMetrics().lineSpacing());
    EXPECT_EQ(button->height(), 44);
}

TEST(DVModal, ATallBodyScrollsUnderItsTitleWithinTheWindow) {
    QWidget window;
    window.resize(600, 500);
    window.show();
    auto* body = new QWidget;
    auto* lines = new QVBoxLayout(body);
    // Sixty labels are far taller than the 400 pixels allowed, which is 80 % of the 500 high
    // window.
    for (int i = 0; i < 60; ++i) {
        lines->addWidget(new QLabel(QString("Line %1").arg(i)));
    }
    auto* modal = new DVModal("Logs", body);
    ModalOverlay* overlay = ModalOverlay::open(&window, modal, "Logs");
    ASSERT_NE(overlay, nullptr);
    QApplication::processEvents();
    EXPECT_LE(modal->height(), 400) << "at most 80 % of the window's height";
    EXPECT_GE(modal->width(), DVModal::kMinWidth);
    EXPECT_EQ(modal->titleLabel()->font().pixelSize(), 20);
    EXPECT_EQ(modal->titleLabel()->font().weight(), QFont::Bold);
    QScrollBar* bar = modal->scrollArea()->verticalScrollBar();
    // Without anything to scroll, the checks on the title below would pass and prove nothing.
    ASSERT_GT(bar->maximum(), 0);
    const QRect titleBefore = modal->titleLabel()->geometry();
    bar->setValue(bar->maximum());
    EXPECT_EQ(modal->titleLabel()->geometry(), titleBefore);
    EXPECT_TRUE(modal->titleLabel()->isVisible());
}

}  // namespace
