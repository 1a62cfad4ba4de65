#include "app/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "components/kit/DVMessageBar.h"
#include "components/kit/ModalOverlay.h"
#include "config/BuildConfig.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "screens/auth/AuthScreen.h"
#include "screens/auth/LoadingScreen.h"
#include "screens/common/ScreenLinks.h"
#include "screens/frame/MainView.h"
#include "screens/frame/WelcomeFrame.h"
#include "screens/webauth/WebAuthPage.h"

namespace drevik::app {

using providers::AppRoute;
using providers::ShellPage;

MainWindow::MainWindow(providers::AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    context_.setRootView(this);
    setWindowTitle(config::kApplicationTitle);
    resize(600, 720);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    messageBar_ = new components::DVMessageBar(this, context.locale());
    links_ = std::make_unique<screens::ScreenLinks>(context.locale(), *this);
    pages_ = new QStackedWidget(this);
    loading_ = new screens::LoadingScreen(context);
    loadingFrame_ = new screens::WelcomeFrame(context.locale(), loading_, pages_);
    mainView_ = new screens::MainView(context, *links_, *this, pages_);
    for (QWidget* page : {loadingFrame_, static_cast<QWidget*>(mainView_)}) {
        pages_->addWidget(page);
    }
    layout->addWidget(pages_);
    messageBar_->raise();
    connect(&context.router(), &providers::AppRouterProvider::changed, this,
            &MainWindow::showRoute);
    showRoute();
}

MainWindow::~MainWindow() {
    if (context_.rootView() == this) {
        context_.setRootView(nullptr);
    }
}

screens::AuthScreen* MainWindow::authScreen() {
    signInFrame();
    return signIn_;
}

QWidget* MainWindow::signInFrame() {
    // Built on first need: a start that finds somebody signed in never pays for the forms.
    if (!signInFrame_) {
        signIn_ = new screens::AuthScreen(context_, *links_);
        signInFrame_ = new screens::WelcomeFrame(context_.locale(), signIn_, pages_);
        pages_->addWidget(signInFrame_);
    }
    return signInFrame_;
}

screens::WebAuthPage* MainWindow::webAuthPage() {
    webAuthLoginFrame();
    return webAuthLogin_;
}

void MainWindow::setOnWebAuthSuccess(std::function<void()> onSuccess) {
    webAuthSuccess_ = std::move(onSuccess);
    if (webAuthLogin_) {
        webAuthLogin_->setOnSuccess(webAuthSuccess_);
    }
}

QWidget* MainWindow::webAuthLoginFrame() {
    // Built on first need, as the sign-in forms: most starts never show it.
    if (!webAuthLoginFrame_) {
        webAuthLogin_ = new screens::WebAuthPage(context_);
        webAuthLogin_->setOnSuccess(webAuthSuccess_);
        webAuthLoginFrame_ = new screens::WelcomeFrame(context_.locale(), webAuthLogin_, pages_);
        pages_->addWidget(webAuthLoginFrame_);
    }
    return webAuthLoginFrame_;
}

QWidget* MainWindow::currentPage() const {
    QWidget* frame = pages_->currentWidget();
    if (auto* welcome = qobject_cast<screens::WelcomeFrame*>(frame)) {
        return welcome->screen();
    }
    return frame;
}

void MainWindow::showRoute() {
    // A mode's page shows in the main view.
    QWidget* frame = mainView_;
    const AppRoute route = context_.router().route();
    if (route == ShellPage::loading) {
        frame = loadingFrame_;
    } else if (route == ShellPage::signin) {
        frame = signInFrame();
    } else if (route == ShellPage::webAuthLogin) {
        frame = webAuthLoginFrame();
    }
    if (frame == signInFrame_ && pages_->currentWidget() != signInFrame_) {
        // Whatever was typed into the sign-in card before is gone when the screen comes back.
        signIn_->restart();
    }
    pages_->setCurrentWidget(frame);
}

void MainWindow::showAlert(const QString& text) {
    messageBar_->showAlert(text);
}

void MainWindow::closeDialogsAboveRoot() {
    // Popups first (the user's menu): one left open could start a sign-out on a dead link.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    for (auto* overlay : findChildren<components::ModalOverlay*>()) {
        if (!overlay->isClosing()) {
            overlay->dismiss();
        }
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
            dialog->reject();
        }
    }
}

void MainWindow::bringToFront() {
    if (closing_) {
        return;
    }
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    requestClose();
}

void MainWindow::requestClose() {
    // The window goes at once; the process ends once the close sequence is done.
    hide();
    if (closing_) {
        return;
    }
    closing_ = true;
    if (closeHandler_) {
        closeHandler_();
    }
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    const bool maximised = isMaximized();
    if (maximised != maximised_) {
        maximised_ = maximised;
        // The map's show and hide button has no room to act in a maximised window.
        context_.invisibleAccess().setCanToggleMap(!maximised);
    }
}

}  // namespace drevik::app
