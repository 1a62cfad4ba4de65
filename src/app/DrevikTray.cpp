#include "app/DrevikTray.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

#include "app/AppIcons.h"
#include "app/MainWindow.h"
#include "components/kit/DVMessageBar.h"
#include "config/BuildConfig.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "runtime/Detached.h"

namespace drevik::app {

using models::NodeRole;

DrevikTray::DrevikTray(providers::AppContext& context, MainWindow& window, QObject* parent)
    : QObject(parent), context_(context), window_(window), menu_(std::make_unique<QMenu>()) {
    menu_->setAccessibleName(QString::fromLatin1(config::kApplicationTitle));
    show_ = menu_->addAction(QString());
    toggle_ = menu_->addAction(QString());
    menu_->addSeparator();
    quit_ = menu_->addAction(QString());
    connect(show_, &QAction::triggered, &window_, &MainWindow::bringToFront);
    connect(toggle_, &QAction::triggered, this, &DrevikTray::toggleRoute);
    connect(quit_, &QAction::triggered, this, [this] {
        if (tray_) {
            tray_->hide();
        }
        if (quitHandler_) {
            quitHandler_();
        }
    });

    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        tray_ = std::make_unique<QSystemTrayIcon>();
        tray_->setContextMenu(menu_.get());
        connect(
            tray_.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
                    window_.bringToFront();
                }
            });
    }

    connect(&context_.invisibleAccess(), &providers::InvisibleAccessProvider::changed, this,
            &DrevikTray::refresh);
    connect(&context_.global(), &providers::GlobalProvider::changed, this, &DrevikTray::refresh);
    connect(&context_.router(), &providers::AppRouterProvider::changed, this, &DrevikTray::refresh);
    connect(&context_.locale(), &i18n::LocaleSettings::localeChanged, this, &DrevikTray::refresh);
    refresh();
    if (tray_) {
        tray_->show();
    }
}

DrevikTray::~DrevikTray() {
    // The tray icon goes first: it points at the menu.
    tray_.reset();
}

void DrevikTray::refresh() {
    const providers::InvisibleAccessProvider& access = context_.invisibleAccess();
    std::optional<QString> publicAddress;
    if (const auto connected = access.connectedNodeIP(NodeRole::holo)) {
        publicAddress = QString::fromStdString(*connected);
    } else if (const auto& asked = access.routeConstraint().pr.ip) {
        publicAddress = QString::fromStdString(*asked);
    }
    const auto texts = context_.locale().translations();
    // The toggle starts the route of the page on screen, so it is offered only on the page of the
    // mode whose route it drives.
    const providers::ModeEntry* shown = context_.modes().forRoute(context_.router().route());
    const bool accessPageShown = shown && shown->controller == &access;
    look_ = TrayLook::of(access.status(), access.waiting(), accessPageShown, publicAddress, texts);

    show_->setText(texts.app().showDrevikOrlu());
    toggle_->setText(look_.toggleLabel);
    toggle_->setEnabled(look_.toggleEnabled);
    quit_->setText(texts.app().quit());
    // Drawing the icon costs a little: only when the tone changes.
    if (shownTone_ != look_.tone) {
        shownTone_ = look_.tone;
        icon_ = trayIcon(look_.tone);
        if (tray_) {
            tray_->setIcon(icon_);
        }
    }
    if (tray_) {
        tray_->setToolTip(look_.toolTip);
    }
}

void DrevikTray::toggleRoute() {
    // The menu may be stale by a moment: the entry's state is checked again as the page would.
    refresh();
    if (!look_.toggleEnabled) {
        return;
    }
    runtime::runDetached(
        [](providers::InvisibleAccessProvider& access,
           QPointer<MainWindow> window) -> QCoro::Task<void> {
            const providers::FlowOutcome outcome = co_await access.connectOrDisconnect();
            // A refusal is read in the window's message bar, so the window comes forward.
            if (outcome.alert && window) {
                window->bringToFront();
                window->showAlert(*outcome.alert);
            }
        }(context_.invisibleAccess(), QPointer<MainWindow>(&window_)),
        "tray connectOrDisconnect");
}

}  // namespace drevik::app
