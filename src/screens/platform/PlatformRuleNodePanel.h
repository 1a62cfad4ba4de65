#pragma once

#include <optional>

#include "components/route/RouteConstraintCustomization.h"

namespace drevik::providers {
class AppContext;
class AnonymisationPlatformProvider;
}  // namespace drevik::providers

namespace drevik::screens {

// The node-selection panel of the rule editor: it edits the draft's constraint and, while the
// edited rule's route runs, shows the nodes in use and cannot be changed.
class PlatformRuleNodePanel : public route::RouteConstraintCustomization {
    Q_OBJECT
public:
    PlatformRuleNodePanel(providers::AppContext& context, std::optional<int> routeKey,
                          QWidget* parent = nullptr);
    QString nodeDisplayConstraint(models::NodeRole role) const override;

protected:
    bool selectorsDisabled() const override;
    const std::vector<std::string>& continentChoices(models::NodeRole role) const override;
    const std::vector<std::string>& countryChoices(models::NodeRole role) const override;
    const std::vector<models::DrevikNode>& nodeChoices(models::NodeRole role) const override;
    void applyConstraint(models::NodeRole role, models::DrevikNodeConstraint constraint) override;
    bool offersHide() const override { return false; }
    void hideCustomizations() override {}

private:
    providers::AnonymisationPlatformProvider& platform() const;
    providers::AppContext& context_;
    std::optional<int> routeKey_;
};

}  // namespace drevik::screens
