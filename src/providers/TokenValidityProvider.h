#pragma once

#include <QObject>

#include <QCoro/QCoroTask>

#include "runtime/Epoch.h"

namespace drevik::providers {

class AppContext;
class RootView;

// Reacts when the service reports that the stored token is no longer valid. `changed` is true
// from then on until the locked views of the platform and services modes set it back.
class TokenValidityProvider : public QObject {
    Q_OBJECT
public:
    explicit TokenValidityProvider(AppContext& context, QObject* parent = nullptr);

    bool tokenChanged() const { return changed_; }
    // Notifies only when the value really changes.
    void setTokenChanged(bool value);

    // After a token event: when the token is invalid while somebody is signed in, the alert,
    // then sign-out unless the current mode keeps its routes running.
    QCoro::Task<void> checkTokenValidity(RootView& rootView);
    // True in the modes whose routes keep running with an invalid token.
    QCoro::Task<bool> bypassTokenCheck();
    // Stops every route, signs out and shows the sign-in screen.
    QCoro::Task<void> signout();

signals:
    void changed();

private:
    AppContext& context_;
    bool changed_ = false;
    runtime::Epoch epoch_{this};
};

}  // namespace drevik::providers
