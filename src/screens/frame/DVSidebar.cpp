/*
 * Keeps a column of entry buttons in step with two lists of items and one selected route, and
 * passes clicks on to a callback. Lists of unchanged length are written into the existing buttons,
 * and other lengths rebuild the column. The selected route is stored apart from the buttons, so it
 * survives both paths and may be set before the items. A click does not change the selection; the
 * owner does that through setSelected.
 */
#include "screens/frame/DVSidebar.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "components/kit/KitColours.h"
#include "screens/frame/DVSidebarEntry.h"

namespace drevik::screens {

namespace {
constexpr int kListTop = 20;
constexpr int kShadowWidth = 6;
}  // namespace

DVSidebar::DVSidebar(QWidget* parent) : QWidget(parent) {
    setFixedWidth(kWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The margins leave exactly one entry's width: 7 at the left, 62 for the entry and 77 - 6 - 1
    // - 62 = 8 at the right.
    column_ = new QVBoxLayout(this);
    // The entries sit clear of the shadow at the left and centre in the rest.
    column_->setContentsMargins(kShadowWidth + 1, 0,
                                kWidth - kShadowWidth - 1 - DVSidebarEntry::kWidth, 0);
    column_->setSpacing(0);
}

void DVSidebar::setItems(const QList<NavItem>& top, const QList<NavItem>& bottom) {
    // Only the lengths of the two lists are compared. An item moving from one list to the other
    // forces a rebuild even when the total stays the same, because the stretch between the groups
    // has to move.
    const bool sameShape = top.size() == top_.size() && bottom.size() == bottom_.size();
    top_ = top;
    bottom_ = bottom;
    if (!sameShape) {
        rebuild();
        return;
    }
    // Same entries, maybe another active state: update in place so focus stays where it is.
    QList<NavItem> all = top_ + bottom_;
    // rebuild appends the top entries and then the bottom ones, so entry i belongs to item i of
    // the joined list.
    for (int i = 0; i < entries_.size(); ++i) {
        entries_[i]->setItem(all[i]);
        // The item in this place may now have another route, so its selection is worked out again.
        entries_[i]->setSelected(all[i].route == selected_);
    }
}

void DVSidebar::rebuild() {
    // A rebuild can start inside an entry's own click callback, so the entry must live until
    // control is back in the event loop.
    for (DVSidebarEntry* entry : entries_) {
        entry->deleteLater();
    }
    entries_.clear();
    // This removes the old spacers and stretch as well as the entries' layout items; otherwise
    // they would pile up with each rebuild.
    while (QLayoutItem* item = column_->takeAt(0)) {
        delete item;
    }
    const auto add = [this](const NavItem& item) {
        auto* entry = new DVSidebarEntry(item, this);
        entry->setSelected(item.route == selected_);
        connect(entry, &DVSidebarEntry::clicked, this, [this, entry] {
            if (onChosen_) {
                // The item is read from the entry at the click, so one replaced in place by
                // setItems is reported in its current form.
                onChosen_(entry->item());
            }
        });
        column_->addWidget(entry);
        entries_.append(entry);
    };
    column_->addSpacing(kListTop);
    for (const NavItem& item : top_) {
        add(item);
    }
    // The stretch takes the spare height and pushes the bottom group down.
    column_->addStretch(1);
    for (const NavItem& item : bottom_) {
        add(item);
    }
    if (!bottom_.isEmpty()) {
        column_->addSpacing(kListTop);
    }
}

void DVSidebar::setSelected(const providers::AppRoute& route) {
    // Stored even when no entry has this route, so that entries made later can pick it up.
    selected_ = route;
    for (DVSidebarEntry* entry : entries_) {
        entry->setSelected(entry->item().route == route);
    }
}

QList<DVSidebarEntry*> DVSidebar::entries() const {
    return entries_;
}

DVSidebarEntry* DVSidebar::entry(const QString& label) const {
    for (DVSidebarEntry* entry : entries_) {
        if (entry->item().label == label) {
            return entry;
        }
    }
    return nullptr;
}

QSize DVSidebar::sizeHint() const {
    return {kWidth, 400};
}

void DVSidebar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), components::colours::sidebarBackground);
    // A faint shadow along the left edge, where the column meets the window's edge.
    QLinearGradient shadow(0, 0, kShadowWidth, 0);
    shadow.setColorAt(0, components::colours::withAlpha(components::colours::topbarEnd, 0x14));
    shadow.setColorAt(1, components::colours::withAlpha(components::colours::topbarEnd, 0));
    painter.fillRect(QRect(0, 0, kShadowWidth, height()), shadow);
}

}  // namespace drevik::screens
