#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace drevik::providers {

class AppContext;

// The local web interface's session. For now only the state the shell keeps across reboots: who
// is signed in to the web interface. Sign-in, sign-out and the user list grow here with the web
// login page.
class WebAuthenticationProvider : public QObject {
    Q_OBJECT
public:
    explicit WebAuthenticationProvider(AppContext& context, QObject* parent = nullptr);

    bool isAuthenticated() const { return isAuthenticated_; }
    const std::optional<QString>& username() const { return username_; }

signals:
    void changed();

private:
    bool isAuthenticated_ = false;
    std::optional<QString> username_;
};

}  // namespace drevik::providers
