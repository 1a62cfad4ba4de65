#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "screens/frame/DVTopbarItem.h"
#include "screens/frame/TopbarMenu.h"

class QLabel;

namespace drevik::i18n {
class LocaleSettings;
}

namespace drevik::screens {

class TopbarUserButton;

// The bar across the top of the window: a dark diagonal gradient with the logo at the left and,
// at the right, the user's button that opens the menu. Hidden, only the strip of the system's
// top inset is left (none on a desktop).
class DVTopbar : public QWidget {
    Q_OBJECT

public:
    DVTopbar(const i18n::LocaleSettings& locale, bool hidden, QWidget* parent = nullptr);

    bool isBarHidden() const { return hidden_; }
    QString userName() const;
    void setUserName(const QString& name);
    void setOnItem(std::function<void(DVTopbarItem)> onItem) { onItem_ = std::move(onItem); }

    TopbarUserButton* userButton() const { return userButton_; }
    // Opens the menu below the user's button; the open menu, or null.
    TopbarMenu* openMenu();
    TopbarMenu* menu() const { return menu_; }

    static constexpr int kHeight = 56;
    static constexpr int kLogoWidth = 139;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const i18n::LocaleSettings& locale_;
    bool hidden_;
    QLabel* logo_ = nullptr;
    TopbarUserButton* userButton_ = nullptr;
    QPointer<TopbarMenu> menu_;
    std::function<void(DVTopbarItem)> onItem_;
};

}  // namespace drevik::screens
