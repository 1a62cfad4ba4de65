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

    QString getNodeDisplayConstraint(models::NodeRole role) const override;

protected:
    bool selectorsDisabled() const override;
    void chooseAutomatic(models::NodeRole role) override;
    void selectConstraintByContinent(models::NodeRole role) override;
    void selectConstraintByCountry(models::NodeRole role) override;
    void selectConstraintByIP(models::NodeRole role) override;
    bool offersHide() const override;
    void hideCustomizations() override;

private:
    providers::BrellocProvider& gateway() const;
    providers::InvisibleAccessProvider& access() const;
    void store(models::NodeRole role, models::DrevikNodeConstraint constraint);

    providers::AppContext& context_;
};

}  // namespace drevik::screens
