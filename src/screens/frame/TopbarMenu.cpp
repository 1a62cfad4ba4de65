/*
 * Builds a popup with the user's badge and six entries, whose shadow is painted in a margin inside
 * the window. A click on an entry goes through choose, which closes the menu before calling the
 * handler; closing also deletes the menu, so each showing needs a new one. The layout margins,
 * panelRect, popUpAt and paintEvent rest on kShadow and a downward shift of 2 pixels and have to
 * change together.
 */
#include "screens/frame/TopbarMenu.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include "components/kit/KitColours.h"
#include "components/kit/KitSetup.h"
#include "components/kit/KitTranslucency.h"
#include "i18n/LocaleSettings.h"
#include "screens/frame/TopbarMenuAccessibleFactory.h"
#include "screens/frame/TopbarMenuEntry.h"
#include "screens/frame/UserBadge.h"

namespace drevik::screens {

using components::MaterialIcon;

namespace {

// The shadow is drawn inside the widget, around the panel.
constexpr int kShadow = 8;

QWidget* divider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, components::colours::menuDivider);
    line->setPalette(palette);
    return line;
}

}  // namespace

TopbarMenu::TopbarMenu(const i18n::LocaleSettings& locale, const QString& userName,
                       std::function<void(DVTopbarItem)> onChosen, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      onChosen_(std::move(onChosen)) {
    components::ensureKitReady();
    ensureTopbarMenuAccessible();
    // Without translucency the shadow's pixels would come out black: the panel's shape is cut
    // out with a mask instead, at the price of its soft shadow.
    const bool translucent = components::translucentWindowsAvailable();
    setAttribute(Qt::WA_TranslucentBackground, translucent);
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(userName);
    setFixedWidth(kWidth + 2 * kShadow);

    auto* column = new QVBoxLayout(this);
    // 6 above and 10 below instead of 8 and 8, because the shadow hangs 2 pixels lower; panelRect
    // uses the same figures.
    column->setContentsMargins(kShadow, kShadow - 2, kShadow, kShadow + 2);
    column->setSpacing(0);
    column->addWidget(new UserBadge(userName, this));

    const auto texts = locale.translations();
    struct Entry {
        DVTopbarItem item;
        MaterialIcon icon;
        QString text;
        bool outsideLink;
    };
    // entry() takes the enum value as an index into entries_, so this order has to match that of
    // DVTopbarItem.
    const Entry items[] = {
        {DVTopbarItem::myAccount, MaterialIcon::accountCircle, texts.app().myAccount(), true},
        {DVTopbarItem::settings, MaterialIcon::settings, texts.app().settings(), false},
        {DVTopbarItem::webUsers, MaterialIcon::person, texts.app().webInterfaceUsers(), false},
        {DVTopbarItem::changeLanguage, MaterialIcon::language, texts.common().changeLanguage(),
         false},
        {DVTopbarItem::reportBug, MaterialIcon::bugReport, texts.app().reportABug(), false},
        {DVTopbarItem::signOut, MaterialIcon::logout, texts.app().signOut(), false},
    };
    for (const Entry& item : items) {
        column->addWidget(divider(this));
        const QColor colour = item.item == DVTopbarItem::signOut ? components::colours::signOutRed
                                                                 : components::colours::navy;
        auto* entry = new TopbarMenuEntry(item.icon, colour, item.outsideLink, this);
        entry->setText(item.text);
        const DVTopbarItem chosen = item.item;
        connect(entry, &TopbarMenuEntry::clicked, this, [this, chosen] { choose(chosen); });
        column->addWidget(entry);
        entries_.append(entry);
    }
    // The mask below is cut from panelRect, which needs the final size.
    adjustSize();
    if (!translucent) {
        QPainterPath shape;
        shape.addRoundedRect(panelRect(), kRadius, kRadius);
        setMask(QRegion(shape.toFillPolygon().toPolygon()));
    }
}

QRectF TopbarMenu::panelRect() const {
    return QRectF(rect()).adjusted(kShadow, kShadow - 2, -kShadow, -kShadow - 2);
}

TopbarMenuEntry* TopbarMenu::entry(DVTopbarItem item) const {
    return entries_.value(static_cast<int>(item));
}

void TopbarMenu::popUpAt(QPoint topRight) {
    // With topRight at (1000, 50) and a width of 276 the window goes to (732, 44); its panel then
    // ends at x 1000 and starts at y 50.
    move(topRight.x() - width() + kShadow, topRight.y() - kShadow + 2);
    show();
    activateWindow();
    entries_.first()->setFocus(Qt::PopupFocusReason);
}

void TopbarMenu::choose(DVTopbarItem item) {
    // The handler may open a dialog or leave the page: the menu is gone first.
    auto onChosen = onChosen_;
    // WA_DeleteOnClose has the menu destroyed once the event loop runs, perhaps inside a dialog of
    // the handler; hence the local copy of the callback, and no member is used from here on.
    close();
    if (onChosen) {
        onChosen(item);
    }
}

void TopbarMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = panelRect();
    // Eight faint fills, largest first, add up: a point beside the panel lies under all of them,
    // one at the outer edge under a single one. The largest reaches from 8 - 2 = 6 above the panel
    // to 10 below it, which is just the margins.
    for (int i = kShadow; i > 0; --i) {
        QPainterPath ring;
        ring.addRoundedRect(panel.adjusted(-i, -i + 2, i, i + 2), kRadius + i, kRadius + i);
        painter.fillPath(ring, components::colours::withAlpha(components::colours::topbarEnd, 3));
    }
    QPainterPath shape;
    shape.addRoundedRect(panel, kRadius, kRadius);
    painter.fillPath(shape, components::colours::white);
    painter.strokePath(shape, QPen(components::colours::cardBorder, 1));
}

void TopbarMenu::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
    if (step == 0) {
        // Other keys are left to QWidget, which closes a popup on Escape.
        QWidget::keyPressEvent(event);
        return;
    }
    int current = -1;
    for (int i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->hasFocus()) {
            current = i;
        }
    }
    const int count = int(entries_.size());
    // Adding count keeps the left side of % from going negative: of six entries, Up from 0 gives
    // (0 - 1 + 6) % 6 = 5 and Down from 5 gives 0. With no entry focused, either key goes to the
    // first.
    const int next = current < 0 ? 0 : (current + step + count) % count;
    entries_[next]->setFocus(Qt::TabFocusReason);
}

}  // namespace drevik::screens
