#pragma once

#include <QStringList>

#include <string>
#include <vector>

#include "components/route/RouteConstraintCustomization.h"
#include "providers/AnonymizationServiceProvider.h"

namespace drevik::providers {
class AppContext;
}

namespace drevik::screens {

// One service's constraints of one kind (tunnel or privacy) as the editor's selectors: labels
// from the edited constraint and, while the route runs, the addresses it uses; disabled unless
// the route is stopped.
class ServiceRouteCustomization : public route::RouteConstraintCustomization {
    Q_OBJECT
public:
    using ConstraintType = providers::AnonymizationServiceProvider::ConstraintType;

    ServiceRouteCustomization(providers::AppContext& context, std::string serviceKey,
                              ConstraintType type, QWidget* parent = nullptr);

protected:
    QString getNodeDisplayConstraint(models::NodeRole role) const override;
    bool selectorsDisabled() const override;
    void chooseAutomatic(models::NodeRole role) override;
    void selectConstraintByContinent(models::NodeRole role) override;
    void selectConstraintByCountry(models::NodeRole role) override;
    void selectConstraintByIP(models::NodeRole role) override;
    bool offersHide() const override { return false; }
    void hideCustomizations() override {}

private:
    void choose(models::NodeRole role, const std::vector<std::string>& values,
                const QStringList& entries, models::DrevikNodeConstraint (*make)(std::string));
    providers::AnonymizationServiceProvider& provider() const;

    providers::AppContext& context_;
    std::string key_;
    ConstraintType type_;
};

}  // namespace drevik::screens
