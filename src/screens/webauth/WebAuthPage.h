#pragma once

#include <QWidget>

#include <functional>

#include "runtime/Epoch.h"

namespace drevik::providers {
class AppContext;
}
namespace drevik::components {
class DVButton;
class DVErrorText;
class DVInput;
}  // namespace drevik::components

namespace drevik::screens {

// The local web interface's sign-in: user name and password, an error line, "Login". On success
// the page's success action runs (the boot sequence).
class WebAuthPage : public QWidget {
    Q_OBJECT
public:
    explicit WebAuthPage(providers::AppContext& context, QWidget* parent = nullptr);

    void setOnSuccess(std::function<void()> onSuccess) { onSuccess_ = std::move(onSuccess); }

    components::DVInput* usernameField() const { return username_; }
    components::DVInput* passwordField() const { return password_; }
    components::DVButton* loginButton() const { return login_; }
    QString error() const { return error_; }

    void submit();

private:
    QCoro::Task<void> login(QString user, QString password);
    void redraw();

    providers::AppContext& context_;
    std::function<void()> onSuccess_;
    components::DVInput* username_;
    components::DVInput* password_;
    components::DVButton* login_;
    components::DVErrorText* errorLine_;
    QString error_;
    runtime::Epoch epoch_{this};
};

}  // namespace drevik::screens
