#pragma once

#include <QStringList>

#include <string>
#include <vector>

#include "components/route/RouteConstraintCustomization.h"
#include "providers/AnonymisationServiceProvider.h"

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
    using ConstraintType = providers::AnonymisationServiceProvider::ConstraintType;

    ServiceRouteCustomization(providers::AppContext& context, std::string serviceKey,
                              ConstraintType type, QWidget* parent = nullptr);

protected:
    QString nodeDisplayConstraint(models::NodeRole role) const override;
    bool selectorsDisabled() const override;
    const std::vector<std::string>& continentChoices(models::NodeRole role) const override;
    const std::vector<std::string>& countryChoices(models::NodeRole role) const override;
    const std::vector<models::DrevikNode>& nodeChoices(models::NodeRole role) const override;
    void applyConstraint(models::NodeRole role, models::DrevikNodeConstraint constraint) override;
    bool offersHide() const override { return false; }
    void hideCustomizations() override {}

private:
    providers::AnonymisationServiceProvider& provider() const;

    providers::AppContext& context_;
    std::string key_;
    ConstraintType type_;
};

}  // namespace drevik::screens
