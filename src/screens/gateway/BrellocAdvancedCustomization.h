#pragma once

#include "components/route/RouteConstraintCustomization.h"
#include "models/DrevikNodeConstraint.h"

namespace drevik::providers {
class AppContext;
class BrellocProvider;
class InvisibleAccessProvider;
}  // namespace drevik::providers

namespace drevik::screens {

// The node-selection panel of the gateway page: it edits the node constraints of the gateway's
// record, offering the access controller's lists, and labels each hop with the node the
// gateway's route uses.
class BrellocAdvancedCustomization : public route::RouteConstraintCustomization {
    Q_OBJECT

public:
    explicit BrellocAdvancedCustomization(providers::AppContext& context,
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
    providers::BrellocProvider& gateway() const;
    providers::InvisibleAccessProvider& access() const;
    void store(models::NodeRole role, models::DrevikNodeConstraint constraint);

    providers::AppContext& context_;
};

}  // namespace drevik::screens
