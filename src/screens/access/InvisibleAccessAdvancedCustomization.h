#pragma once

#include "components/route/RouteConstraintCustomization.h"

namespace drevik::providers {
class AppContext;
class InvisibleAccessProvider;
}  // namespace drevik::providers

namespace drevik::screens {

// The node-selection panel of the invisible-access page: it edits the access route's stored
// constraint and labels each hop with the node the running route uses.
class InvisibleAccessAdvancedCustomization : public route::RouteConstraintCustomization {
    Q_OBJECT

public:
    explicit InvisibleAccessAdvancedCustomization(providers::AppContext& context,
                                                  QWidget* parent = nullptr);

    QString nodeDisplayConstraint(models::NodeRole role) const override;

protected:
    bool selectorsDisabled() const override;
    const std::vector<std::string>& continentChoices(models::NodeRole role) const override;
    const std::vector<std::string>& countryChoices(models::NodeRole role) const override;
    const std::vector<models::DrevikNode>& nodeChoices(models::NodeRole role) const override;
    void applyConstraint(models::NodeRole role, models::DrevikNodeConstraint constraint) override;
    bool offersHide() const override;
    void hideCustomizations() override;

private:
    providers::InvisibleAccessProvider& access() const;

    providers::AppContext& context_;
};

}  // namespace drevik::screens
