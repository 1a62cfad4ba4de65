#pragma once

#include <QPointer>
#include <QWidget>

#include "screens/auth/AuthCard.h"

class QVBoxLayout;

namespace drevik::components {
class DVLoadingIcon;
}
namespace drevik::providers {
class AppContext;
}

namespace drevik::screens {

class LandingPageLayout;
class NeedToUpgradeCard;
class ScreenLinks;

// The sign-in screen: a spinner until the sign-in state is decided, the upgrade card when this
// version must or may be upgraded, and the sign-in card otherwise.
class AuthScreen : public QWidget {
    Q_OBJECT

public:
    AuthScreen(providers::AppContext& context, const ScreenLinks& links, QWidget* parent = nullptr);

    // A fresh sign-in card: what the screen shows each time it is entered again.
    void restart();

    AuthCard* authCard() const { return card_; }
    NeedToUpgradeCard* upgradeCard() const { return upgrade_; }
    components::DVLoadingIcon* spinner() const { return spinner_; }
    LandingPageLayout* landingLayout() const { return layout_; }

private:
    void refresh();

    providers::AppContext& context_;
    const ScreenLinks& links_;
    LandingPageLayout* layout_;
    QWidget* content_;
    QVBoxLayout* column_;
    components::DVLoadingIcon* spinner_;
    NeedToUpgradeCard* upgrade_;
    QPointer<AuthCard> card_;
};

}  // namespace drevik::screens
