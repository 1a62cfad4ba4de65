#pragma once

#include <QWidget>

#include <string>

class QLabel;

namespace drevik::components {
class DVButton;
class DVCheckbox;
class DVInput;
class ModalOverlay;
}  // namespace drevik::components
namespace drevik::providers {
class AnonymisationServiceProvider;
class AppContext;
}  // namespace drevik::providers

namespace drevik::screens {

class ServiceRoutePanels;

// The editor of one service's route settings: data source, source filter, refresh period, start
// on boot, and the two route panels; "Save" stores them, "Cancel" leaves them (a refresh period
// or data source chosen meanwhile stays on the service's row, as chosen).
class ServiceSettingsEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;

    // Opens the editor over the window that holds `view`; the caller has prepared the
    // controller's fields (beginEdit).
    static components::ModalOverlay* open(QWidget* view, providers::AppContext& context,
                                          const std::string& serviceKey);

    ServiceSettingsEditor(providers::AppContext& context, std::string serviceKey,
                          QWidget* parent = nullptr);

    components::DVButton* dataSourceButton() const { return dataSource_; }
    components::DVInput* sourceFilter() const { return sourceFilter_; }
    components::DVButton* refreshPeriodButton() const { return refreshPeriod_; }
    components::DVCheckbox* startOnBootBox() const { return startOnBoot_; }
    components::DVButton* cancelButton() const { return cancel_; }
    components::DVButton* saveButton() const { return save_; }
    ServiceRoutePanels* routePanels() const { return panels_; }

    void refresh();

private:
    void chooseDataSource();
    void chooseRefreshPeriod();
    void close(bool save);
    providers::AnonymisationServiceProvider& provider() const;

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
    ServiceRoutePanels* panels_;
    components::ModalOverlay* overlay_ = nullptr;
};

}  // namespace drevik::screens
