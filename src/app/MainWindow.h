#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "providers/RootView.h"

class QStackedWidget;

namespace drevik::components {
class DVMessageBar;
}
namespace drevik::providers {
class AppContext;
}
namespace drevik::screens {
class AuthScreen;
class LoadingScreen;
class MainView;
class ScreenLinks;
class WebAuthPage;
}  // namespace drevik::screens

namespace drevik::app {

// The one window, 600 x 720 and titled "Drevik ORLU", showing the page the router holds: the
// loading screen, the sign-in screen, the web login page, or the main view. It is the root view
// the state objects show alerts through. Closing hides it at once and hands over to the close
// handler, which ends the process; maximising and restoring switch the map toggle.
class MainWindow : public QWidget, public providers::RootView {
    Q_OBJECT
public:
    explicit MainWindow(providers::AppContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    void showAlert(const QString& text) override;
    void closeDialogsAboveRoot() override;

    // Runs after the window has hidden itself on a close request.
    void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }
    // Shown, restored from minimised, raised and given the focus (where the desktop lets a
    // program take it); nothing once a close has begun.
    void bringToFront();
    bool closing() const { return closing_; }
    // What closing the window does, for other ways to quit (the tray's Quit): hides the window
    // and runs the close handler, once.
    void requestClose();

    screens::LoadingScreen* loadingScreen() const { return loading_; }
    // The sign-in screen, built the first time it is needed.
    screens::AuthScreen* authScreen();
    // The local web interface's sign-in page, built the first time it is needed.
    screens::WebAuthPage* webAuthPage();
    // What a sign-in on that page does next; the application's to set, kept for the page
    // until it is built.
    void setOnWebAuthSuccess(std::function<void()> onSuccess);
    screens::MainView* mainView() const { return mainView_; }
    // How the screens open outside addresses; tests put their own opener in.
    screens::ScreenLinks& links() const { return *links_; }
    components::DVMessageBar* messageBar() const { return messageBar_; }
    QWidget* currentPage() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showRoute();
    QWidget* signInFrame();
    QWidget* webAuthLoginFrame();

    providers::AppContext& context_;
    components::DVMessageBar* messageBar_;
    std::unique_ptr<screens::ScreenLinks> links_;
    QStackedWidget* pages_;
    screens::LoadingScreen* loading_;
    screens::AuthScreen* signIn_ = nullptr;
    screens::WebAuthPage* webAuthLogin_ = nullptr;
    std::function<void()> webAuthSuccess_;
    screens::MainView* mainView_;
    // Each frame holds one of the screens above.
    QWidget* loadingFrame_;
    QWidget* signInFrame_ = nullptr;
    QWidget* webAuthLoginFrame_ = nullptr;
    std::function<void()> closeHandler_;
    bool maximised_ = false;
    bool closing_ = false;
};

}  // namespace drevik::app
