/*
 * Builds the widgets of a service card once and then only rewrites what they show. The constructor
 * lays out names, status row and buttons without any service text; refresh() takes a copy of the
 * service, has ServiceCardState::of() decide how everything should look, and pushes the result
 * into the widgets. The buttons pass that stored copy to the handlers in Actions, so a press
 * concerns the service of the latest refresh(). A new card needs one refresh() before it shows
 * anything useful.
 */
#include "screens/services/ServiceCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "components/kit/DVButton.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVIconWidget.h"
#include "components/kit/DVStatusIndicator.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitLabel.h"
#include "i18n/LocaleSettings.h"
#include "screens/services/ServiceCardState.h"

namespace drevik::screens {

using components::DVButton;

namespace {

// Shared by the connect and "Open" buttons, which keeps the row even.
constexpr int kCardButtonHeight = 30;
// The offline cross is drawn 2 larger than this, at 16.
constexpr int kIndicatorSize = 14;

// What a screen reader says for a button: what it does, then on which service.
QString onService(const QString& action, const models::DrevikTenantAccess& service) {
    return action + QStringLiteral(", ") + QString::fromStdString(service.nickname);
}

}  // namespace

// Each handler is looked up in actions_ at the time of the press, and one left empty makes its
// button do nothing.
ServiceCard::ServiceCard(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("serviceCard"));
    auto* column = new QVBoxLayout(this);
    // The right margin is 8 so that the details button sits near the corner. The status and button
    // rows add 8 of their own, and 8 + 8 gives them the same 16 as on the left.
    column->setContentsMargins(16, 12, 8, 14);
    column->setSpacing(8);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    tenant_ = components::navyLabel({}, 12, this, QFont::Normal);
    tenant_->setObjectName(QStringLiteral("serviceTenant"));
    name_ = components::navyLabel({}, 16, this, QFont::Bold);
    name_->setObjectName(QStringLiteral("serviceName"));
    names->addWidget(tenant_);
    names->addWidget(name_);
    top->addLayout(names, 1);
    details_ = new components::DVIconButton(components::DVIcon(components::MaterialIcon::info, 20),
                                            QString(), this);
    details_->setObjectName(QStringLiteral("serviceDetails"));
    connect(details_, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, hence the test here and in the two buttons below.
        // The handler receives a reference to service_, which the next refresh() overwrites, so
        // one that needs the service later must copy it.
        if (actions_.showDetails) {
            actions_.showDetails(service_);
        }
    });
    top->addWidget(details_, 0, Qt::AlignTop);
    column->addLayout(top);

    auto* statusRow = new QHBoxLayout;
    statusRow->setContentsMargins(0, 0, 8, 0);
    statusRow->setSpacing(8);
    // Indicator and cross share one place in the row: refresh() shows exactly one of them.
    indicator_ = new components::DVStatusIndicator(
        kIndicatorSize, components::DVStatusIndicatorState::inactive, this);
    cross_ = new components::DVIconWidget(
        components::DVIcon(components::MaterialIcon::close, kIndicatorSize + 2,
                           components::colours::offlineRed),
        this);
    status_ = components::navyLabel({}, 13, this, QFont::DemiBold);
    status_->setObjectName(QStringLiteral("serviceStatus"));
    statusRow->addWidget(indicator_, 0, Qt::AlignVCenter);
    statusRow->addWidget(cross_, 0, Qt::AlignVCenter);
    statusRow->addWidget(status_, 1);
    column->addLayout(statusRow);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 8, 0);
    buttons->setSpacing(10);
    DVButton::Options press;
    press.height = kCardButtonHeight;
    press.width = DVButton::kFullWidth;
    press.textStyle.pixelSize = 14;
    press.onPressed = [this] {
        if (actions_.connectOrDisconnect) {
            actions_.connectOrDisconnect(service_);
        }
    };
    connect_ = new DVButton(press, this);
    connect_->setObjectName(QStringLiteral("serviceConnect"));
    // The same options are reused for the second button: height, width and text size carry over,
    // and only the handler and the type are replaced.
    press.onPressed = [this] {
        if (actions_.open) {
            actions_.open(service_);
        }
    };
    press.type = components::DVButtonType::secondary;
    open_ = new DVButton(press, this);
    open_->setObjectName(QStringLiteral("serviceOpen"));
    // Equal stretch gives both buttons the same width, whatever their labels.
    buttons->addWidget(connect_, 1);
    buttons->addWidget(open_, 1);
    column->addLayout(buttons);
}

void ServiceCard::refresh(const models::DrevikTenantAccess& service, models::UserRouteStatus status,
                          bool waiting, const i18n::Translations& texts) {
    // Stored first, so that a press after this call acts on the service now shown.
    service_ = service;
    const ServiceCardState state = ServiceCardState::of(service.active, status, waiting, texts);

    tenant_->setText(QString::fromStdString(service.tenantName));
    name_->setText(QString::fromStdString(service.nickname));
    indicator_->setVisible(!state.offline);
    indicator_->setState(state.indicator);
    cross_->setVisible(state.offline);
    status_->setText(state.statusText);
    // Both get the status as their accessible name, since either may be the visible one.
    indicator_->setAccessibleName(state.statusText);
    cross_->setAccessibleName(state.statusText);

    connect_->setLabel(state.connectLabel);
    connect_->setType(state.connectType);
    connect_->setEnabled(!state.connectDisabled);
    connect_->setAccessibleName(onService(state.connectLabel, service));

    const QString open = texts.invisibleServices().open();
    open_->setLabel(open);
    // The secondary type given in the constructor lasts only until here; "Open" becomes primary
    // while the route is active.
    open_->setType(state.openType);
    open_->setEnabled(state.openEnabled);
    open_->setAccessibleName(onService(open, service));

    details_->setAccessibleName(onService(texts.invisibleServices().serviceInfo(), service));
}

}  // namespace drevik::screens
