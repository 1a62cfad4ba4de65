#include "components/kit/KitAccessibleFactory.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QScrollArea>
#include <QTabBar>

#include "components/kit/ChoiceRow.h"
#include "components/kit/ChoiceRowAccessible.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVButtonAccessible.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVCheckboxAccessible.h"
#include "components/kit/DVDataTableAccessible.h"
#include "components/kit/DVDataTableCellAccessible.h"
#include "components/kit/DVDataTableCellBox.h"
#include "components/kit/DVDataTableHeader.h"
#include "components/kit/DVDataTableHeaderAccessible.h"
#include "components/kit/DVDataTableView.h"
#include "components/kit/DVErrorText.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVIconButtonAccessible.h"
#include "components/kit/DVIconWidget.h"
#include "components/kit/DVLoadingIcon.h"
#include "components/kit/DVMessageBar.h"
#include "components/kit/DVModal.h"
#include "components/kit/DVStatusIndicator.h"
#include "components/kit/KitIndicatorAccessible.h"
#include "components/kit/KitMenuAccessible.h"
#include "components/kit/KitTabBarAccessible.h"
#include "components/kit/ModalOverlay.h"

namespace drevik::components {
namespace {

template <typename T>
bool is(const QString& className) {
    return className == QLatin1String(T::staticMetaObject.className());
}

}  // namespace

QAccessibleInterface* kitAccessibleFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    // The toolkit asks for each class of the object, most derived first; the first answer wins.
    if (is<DVButton>(className)) {
        return new DVButtonAccessible(static_cast<DVButton*>(widget));
    }
    if (is<DVCheckbox>(className)) {
        return new DVCheckboxAccessible(static_cast<DVCheckbox*>(widget));
    }
    if (is<DVIconButton>(className)) {
        return new DVIconButtonAccessible(static_cast<DVIconButton*>(widget));
    }
    if (is<DVStatusIndicator>(className)) {
        // The bus has no indicator role (it would say "unknown"): the dot is a picture that the
        // screen names by the status it shows.
        return new KitIndicatorAccessible(widget, QAccessible::Graphic);
    }
    if (is<DVLoadingIcon>(className)) {
        return new KitIndicatorAccessible(widget, QAccessible::Animation);
    }
    if (is<DVIconWidget>(className)) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    if (is<DVDataTableView>(className)) {
        return new DVDataTableAccessible(static_cast<DVDataTableView*>(widget));
    }
    if (is<DVDataTableCellBox>(className)) {
        return new DVDataTableCellAccessible(static_cast<DVDataTableCellBox*>(widget));
    }
    if (is<DVDataTableHeader>(className)) {
        return new DVDataTableHeaderAccessible(widget);
    }
    if (is<ChoiceRow>(className)) {
        return new ChoiceRowAccessible(widget);
    }
    if (is<ModalOverlay>(className)) {
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    }
    if (is<DVModal>(className)) {
        return new QAccessibleWidget(widget, QAccessible::Pane);
    }
    if (is<DVMessageBar>(className)) {
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    }
    if (is<QAbstractScrollArea>(className) || is<QScrollArea>(className)) {
        // The toolkit's own interface lists the scroll bars only while they are shown on screen
        // and answers any index from that list unchecked: a reader that counted the children
        // while the page showed and asks after it was hidden gets a pointer out of freed or
        // foreign memory. The plain widget interface lists every child widget, shown or not,
        // and answers an index it does not have with nothing.
        return new QAccessibleWidget(widget, QAccessible::Client);
    }
    if (is<QMenu>(className)) {
        return new KitMenuAccessible(static_cast<QMenu*>(widget));
    }
    if (is<QTabBar>(className)) {
        return new KitTabBarAccessible(static_cast<QTabBar*>(widget));
    }
    return nullptr;
}

}  // namespace drevik::components
