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
#include "screens/auth/LoadingScreen.h"

namespace drevik::app {

using providers::AppRoute;

namespace {
QWidget* placeholderPage(const char* name, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    return page;
}
}  // namespace

MainWindow::MainWindow(providers::AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setWindowTitle(config::kApplicationTitle);
    resize(600, 720);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    loading_ = new screens::LoadingScreen(context.global(), context.locale(), pages_);
    // The sign-in screens, the web login page and the main view's frame are built into these.
    signIn_ = placeholderPage("signinPage", pages_);
    webAuthLogin_ = placeholderPage("webAuthLoginPage", pages_);
    mainView_ = placeholderPage("mainView", pages_);
    for (QWidget* page : {static_cast<QWidget*>(loading_), signIn_, webAuthLogin_, mainView_}) {
        pages_->addWidget(page);
    }
    layout->addWidget(pages_);
    messageBar_ = new components::DVMessageBar(this, context.locale());
    connect(&context.router(), &providers::AppRouterProvider::changed, this,
            &MainWindow::showRoute);
    showRoute();
}

QWidget* MainWindow::currentPage() const {
    return pages_->currentWidget();
}

void MainWindow::showRoute() {
    switch (context_.router().route()) {
        case AppRoute::loading:
            pages_->setCurrentWidget(loading_);
            break;
        case AppRoute::signin:
            pages_->setCurrentWidget(signIn_);
            break;
        case AppRoute::webAuthLogin:
            pages_->setCurrentWidget(webAuthLogin_);
            break;
        default:
            pages_->setCurrentWidget(mainView_);
            break;
    }
}

void MainWindow::showAlert(const QString& text) {
    messageBar_->showAlert(this, text);
}

void MainWindow::closeDialogsAboveRoot() {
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

void MainWindow::closeEvent(QCloseEvent* event) {
    // The window goes at once; the process ends once the close sequence is done.
    event->ignore();
    hide();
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
