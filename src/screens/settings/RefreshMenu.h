#pragma once

#include <QWidget>

#include "providers/ApplicationSettings.h"
#include "runtime/Epoch.h"

class QComboBox;

namespace drevik::providers {
class AppContext;
}

namespace drevik::screens {

// The refresh period of the pages: the service's stored choice on opening, handed to the pages
// at once when the user picks another.
class RefreshMenu : public QWidget {
    Q_OBJECT
public:
    explicit RefreshMenu(providers::AppContext& context, QWidget* parent = nullptr);
    QComboBox* menu() const { return menu_; }

private:
    QCoro::Task<void> load();
    void showSelected();

    providers::AppContext& context_;
    providers::ApplicationSettings settings_;
    QComboBox* menu_;
    runtime::Epoch epoch_{this};
};

}  // namespace drevik::screens
