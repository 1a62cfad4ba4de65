#pragma once

#include <QIcon>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

#include "app/TrayLook.h"

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace drevik::providers {
class AppContext;
}

namespace drevik::app {

class MainWindow;

// The tray icon, where the desktop has a tray: its drawing and tooltip follow the access route,
// its menu shows the window, connects or disconnects the access route and quits. Without a tray
// the object still keeps its icon, tooltip and menu up to date (tests read them) but puts nothing
// on screen.
class DrevikTray : public QObject {
    Q_OBJECT
public:
    DrevikTray(providers::AppContext& context, MainWindow& window, QObject* parent = nullptr);
    ~DrevikTray() override;

    // Quit runs this: the same close sequence as closing the window.
    void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

    const TrayLook& look() const { return look_; }
    QString toolTip() const { return look_.toolTip; }
    QIcon icon() const { return icon_; }
    QMenu* menu() const { return menu_.get(); }
    QAction* showAction() const { return show_; }
    QAction* toggleAction() const { return toggle_; }
    QAction* quitAction() const { return quit_; }
    // Null where the desktop has no tray.
    QSystemTrayIcon* systemTrayIcon() const { return tray_.get(); }

private:
    void refresh();
    void toggleRoute();

    providers::AppContext& context_;
    MainWindow& window_;
    std::unique_ptr<QMenu> menu_;
    QAction* show_;
    QAction* toggle_;
    QAction* quit_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    TrayLook look_;
    QIcon icon_;
    std::optional<TrayTone> shownTone_;
    std::function<void()> quitHandler_;
};

}  // namespace drevik::app
