#pragma once

#include <QWidget>

#include <array>
#include <string>

#include "components/route/RouteConstraintCustomization.h"
#include "providers/AnonymizationServiceProvider.h"

class QLabel;
class QPropertyAnimation;

namespace drevik::components {
class DVButton;
class DVCheckbox;
class DVInput;
class ModalOverlay;
}  // namespace drevik::components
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

// The editor's two route panels, "Tunnel Route" and "Privacy Route": each opens under its header
// with a short animation, and opening one closes the other.
class AnonymisationServiceAdvanced : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 200;

    AnonymisationServiceAdvanced(providers::AppContext& context, const std::string& serviceKey,
                                 QWidget* parent = nullptr);

    // 0: tunnel, 1: privacy.
    components::DVButton* header(int panel) const { return panels_[std::size_t(panel)].header; }
    ServiceRouteCustomization* body(int panel) const { return panels_[std::size_t(panel)].body; }
    bool isOpen(int panel) const { return open_ == panel; }
    void toggle(int panel);

private:
    struct Panel {
        components::DVButton* header = nullptr;
        QWidget* frame = nullptr;
        ServiceRouteCustomization* body = nullptr;
        QPropertyAnimation* animation = nullptr;
        QString title;
    };
    void animate(int panel, bool opening);
    void relabel();

    providers::AppContext& context_;
    std::array<Panel, 2> panels_;
    int open_ = -1;
};

// The editor of one service's route settings: data source, source filter, refresh period, start
// on boot, and the two route panels; "Save" stores them, "Cancel" leaves them (a refresh period
// or data source chosen meanwhile stays on the service's row, as chosen).
class AnonymiseServiceAdvanced : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;

    // Opens the editor over the window that holds `view`; the caller has prepared the
    // controller's fields (beginEdit).
    static components::ModalOverlay* open(QWidget* view, providers::AppContext& context,
                                          const std::string& serviceKey);

    AnonymiseServiceAdvanced(providers::AppContext& context, std::string serviceKey,
                             QWidget* parent = nullptr);

    components::DVButton* dataSourceButton() const { return dataSource_; }
    components::DVInput* sourceFilter() const { return sourceFilter_; }
    components::DVButton* refreshPeriodButton() const { return refreshPeriod_; }
    components::DVCheckbox* startOnBootBox() const { return startOnBoot_; }
    components::DVButton* cancelButton() const { return cancel_; }
    components::DVButton* saveButton() const { return save_; }
    AnonymisationServiceAdvanced* routePanels() const { return panels_; }

    void refresh();

private:
    void chooseDataSource();
    void chooseRefreshPeriod();
    void close(bool save);
    providers::AnonymizationServiceProvider& provider() const;

    providers::AppContext& context_;
    std::string key_;
    QLabel* heading_;
    components::DVButton* dataSource_;
    components::DVInput* sourceFilter_;
    components::DVButton* refreshPeriod_;
    QLabel* refreshLabel_;
    components::DVCheckbox* startOnBoot_;
    components::DVButton* cancel_;
    components::DVButton* save_;
    AnonymisationServiceAdvanced* panels_;
    components::ModalOverlay* overlay_ = nullptr;
};

}  // namespace drevik::screens
