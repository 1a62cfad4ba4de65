#pragma once

#include <QWidget>

#include <functional>

#include "models/DrevikTenantAccess.h"
#include "models/UserRouteStatus.h"

class QLabel;

namespace drevik::components {
class DVButton;
class DVIconButton;
class DVIconWidget;
class DVStatusIndicator;
}  // namespace drevik::components
namespace drevik::i18n {
class Translations;
}

namespace drevik::screens {

// One service of the invisible-services page: organisation and name, whether it is online and
// how its route stands, the connect and "Open" buttons, and the details button in the corner.
class ServiceCard : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const models::DrevikTenantAccess&)> connectOrDisconnect;
        std::function<void(const models::DrevikTenantAccess&)> open;
        std::function<void(const models::DrevikTenantAccess&)> showDetails;
    };

    ServiceCard(Actions actions, QWidget* parent = nullptr);

    // Redraws the card for the service and its route.
    void refresh(const models::DrevikTenantAccess& service, models::UserRouteStatus status,
                 bool waiting, const i18n::Translations& texts);
    const models::DrevikTenantAccess& service() const { return service_; }

    QLabel* tenantLabel() const { return tenant_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* statusLabel() const { return status_; }
    components::DVStatusIndicator* indicator() const { return indicator_; }
    components::DVIconWidget* offlineCross() const { return cross_; }
    components::DVButton* connectButton() const { return connect_; }
    components::DVButton* openButton() const { return open_; }
    components::DVIconButton* detailsButton() const { return details_; }

private:
    Actions actions_;
    models::DrevikTenantAccess service_;
    QLabel* tenant_;
    QLabel* name_;
    components::DVStatusIndicator* indicator_;
    components::DVIconWidget* cross_;
    QLabel* status_;
    components::DVButton* connect_;
    components::DVButton* open_;
    components::DVIconButton* details_;
};

}  // namespace drevik::screens
