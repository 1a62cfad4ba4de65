/*
 * Presents one tab by asking the tab bar about a fixed position at each call. The position is
 * stored, not the tab, so after tabs are inserted, moved or removed the same interface describes
 * whichever tab now stands there. It becomes invalid when the bar is deleted or has too few tabs:
 * position 3 needs at least four.
 */
#include "components/kit/KitTabAccessible.h"

#include <QTabBar>

namespace drevik::components {

KitTabAccessible::KitTabAccessible(QTabBar* bar, int index) : bar_(bar), index_(index) {}

bool KitTabAccessible::isValid() const {
    return bar_ && index_ >= 0 && index_ < bar_->count();
}

QAccessibleInterface* KitTabAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(bar_.data());
}

QString KitTabAccessible::text(QAccessible::Text t) const {
    if (!isValid()) {
        return {};
    }
    switch (t) {
        case QAccessible::Name: {
            // An accessible name set on the tab takes precedence; the visible label is the
            // fallback.
            const QString name = bar_->accessibleTabName(index_);
            return name.isEmpty() ? bar_->tabText(index_) : name;
        }
        case QAccessible::Description:
            return bar_->tabToolTip(index_);
        default:
            return {};
    }
}

QRect KitTabAccessible::rect() const {
    if (!isValid()) {
        return {};
    }
    return bar_->tabRect(index_).translated(bar_->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role KitTabAccessible::role() const {
    return QAccessible::PageTab;
}

QAccessible::State KitTabAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    // A tab is also hidden or disabled through its bar, so both levels are checked.
    state.invisible = !bar_->isVisible() || !bar_->isTabVisible(index_);
    state.disabled = !bar_->isEnabled() || !bar_->isTabEnabled(index_);
    state.selectable = true;
    state.selected = bar_->currentIndex() == index_;
    state.focusable = bar_->focusPolicy() != Qt::NoFocus;
    // Keyboard focus belongs to the bar as a whole, so it is reported on the current tab alone.
    state.focused = state.selected && bar_->hasFocus();
    return state;
}

QStringList KitTabAccessible::actionNames() const {
    return {pressAction()};
}

void KitTabAccessible::doAction(const QString& actionName) {
    if (isValid() && actionName == pressAction()) {
        bar_->setCurrentIndex(index_);
    }
}

}  // namespace drevik::components
