#pragma once

#include <QWidget>

#include "providers/ApplicationSettings.h"
#include "runtime/Epoch.h"

class QComboBox;

namespace drevik::providers {
class AppContext;
}

namespace drevik::screens {

// The refresh period of the pages: the service's stored choice on opening; another choice goes to
// the pages once the service has stored it, and a refusal puts the menu back and says why.
class RefreshMenu : public QWidget {
    Q_OBJECT
public:
    explicit RefreshMenu(providers::AppContext& context, QWidget* parent = nullptr);
    QComboBox* menu() const { return menu_; }

private:
    QCoro::Task<void> load();
    QCoro::Task<void> choose(QString period);
    void showSelected();

    providers::AppContext& context_;
    providers::ApplicationSettings settings_;
    QComboBox* menu_;
    runtime::Epoch epoch_{this};
};

}  // namespace drevik::screens
