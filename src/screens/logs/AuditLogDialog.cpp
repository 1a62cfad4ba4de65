/*
 * Builds a tabbed panel with a title bar above a page stack and opens it inside a modal overlay.
 * The tab bar leads and the stack follows through one signal, so index 0 is the action log and 1
 * the traffic log in both. showAuditLogDialog() creates the panel, hands it to the overlay and
 * sets the focus once that is open.
 */
#include "screens/logs/AuditLogDialog.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "components/kit/DVIcon.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitStyleSheets.h"
#include "components/kit/ModalOverlay.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "runtime/FreedMemory.h"
#include "screens/logs/ActionLogsScreen.h"
#include "screens/logs/LogFormat.h"
#include "screens/logs/TrafficLogsScreen.h"

namespace drevik::screens::logs {

AuditLogDialog::AuditLogDialog(providers::AppContext& context, QWidget* parent) : QWidget(parent) {
    const auto audit = context.locale().translations().auditLog();
    setObjectName(QStringLiteral("auditLogs"));
    // A QWidget subclass without its own painting does not draw its style sheet's background
    // unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(components::styles::roundedSurface(objectName(), components::colours::white, 12));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("auditLogsTop"));
    top->setAttribute(Qt::WA_StyledBackground);
    top->setStyleSheet(components::styles::auditTitleBar(top->objectName()));
    auto* topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(16, 0, 16, 0);
    topColumn->setSpacing(0);
    auto* title = new QLabel(audit.auditLogs(), top);
    title->setFixedHeight(40);
    title->setFont(components::KitFonts::text(16, QFont::Bold));
    title->setStyleSheet(components::styles::textColour(components::colours::white));
    topColumn->addWidget(title);
    tabs_ = new QTabBar(top);
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->addTab(components::DVIcon(glyph::eventNote, 16, components::colours::white).toIcon(),
                  audit.actionsLogs());
    tabs_->addTab(components::DVIcon(glyph::swapHoriz, 16, components::colours::white).toIcon(),
                  audit.trafficLogs());
    tabs_->setAccessibleName(audit.auditLogs());
    topColumn->addWidget(tabs_);
    column->addWidget(top);

    pages_ = new QStackedWidget(this);
    actions_ = new ActionLogsScreen(context, pages_);
    traffic_ = new TrafficLogsScreen(context, pages_);
    // Pages must be added in the order of the tabs above, since the tab's index is used as the
    // page's index.
    pages_->addWidget(actions_);
    pages_->addWidget(traffic_);
    column->addWidget(pages_, 1);
    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
}

// The zero timer waits for the event loop to run again, by which time the children are destroyed;
// the lambda captures nothing because this object is gone by then.
AuditLogDialog::~AuditLogDialog() {
    // The logs' rows and the work that decoded them go with the children, after this body:
    // hand their memory back once they are gone, or a closed dialog stays resident.
    QTimer::singleShot(0, [] { runtime::returnFreedMemory(); });
}

// Goes through the tab bar so that its signal moves the page as well; an index without a tab
// changes nothing.
void AuditLogDialog::selectTab(int index) {
    tabs_->setCurrentIndex(index);
}

int AuditLogDialog::selectedTab() const {
    return pages_->currentIndex();
}

QSize AuditLogDialog::sizeHint() const {
    // As much of the window as the overlay allows: the tables are wide.
    return {1400, 1000};
}

AuditLogDialog* showAuditLogDialog(providers::AppContext& context, QWidget* view) {
    auto* dialog = new AuditLogDialog(context);
    const QString name = context.locale().translations().auditLog().auditLogs();
    components::ModalOverlay* overlay = components::ModalOverlay::open(view, dialog, name);
    // Null means the overlay did not open, so callers must check the result before using it.
    if (!overlay) {
        return nullptr;
    }
    overlay->focusFirst();
    return dialog;
}

}  // namespace drevik::screens::logs
