/*
 * Stacks a spinner, the upgrade card and the sign-in card in one centred column and shows one of
 * them according to the auth status. The constructor builds the first two once, while restart()
 * swaps in a new sign-in card. Both restart() and each AuthProvider change end in refresh(), which
 * sets all three visibilities from the same status.
 */
#include "screens/auth/AuthScreen.h"

#include <QVBoxLayout>

#include "components/kit/DVLoadingIcon.h"
#include "providers/AppContext.h"
#include "providers/AuthProvider.h"
#include "screens/auth/AuthCard.h"
#include "screens/auth/LandingPageLayout.h"
#include "screens/auth/NeedToUpgradeCard.h"
#include "screens/auth/SignInMetrics.h"

namespace drevik::screens {

using providers::AuthStatus;

AuthScreen::AuthScreen(providers::AppContext& context, const ScreenLinks& links, QWidget* parent)
    : QWidget(parent), context_(context), links_(links) {
    content_ = new QWidget;
    column_ = new QVBoxLayout(content_);
    column_->setContentsMargins(0, 0, 0, 0);
    spinner_ = new components::DVLoadingIcon(40);
    spinner_->setMinimumHeight(signInMetrics::kUpgradeCardHeight);
    column_->addWidget(spinner_, 0, Qt::AlignCenter);
    upgrade_ = new NeedToUpgradeCard(context_, links_, content_);
    column_->addWidget(upgrade_, 0, Qt::AlignCenter);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    layout_ = new LandingPageLayout(context_, content_, true, this);
    outer->addWidget(layout_);
    // Creates the first card_, which refresh() dereferences, so it has to run before the auth
    // signal is connected.
    restart();
    connect(&context_.auth(), &providers::AuthProvider::changed, this, &AuthScreen::refresh);
}

void AuthScreen::restart() {
    if (card_) {
        // deleteLater() leaves the old card in the column until control returns to the event loop,
        // so it is hidden first to keep two cards from showing together.
        card_->hide();
        card_->deleteLater();
    }
    card_ = new AuthCard(context_, links_, content_);
    column_->addWidget(card_, 0, Qt::AlignCenter);
    refresh();
}

void AuthScreen::refresh() {
    const AuthStatus status = context_.auth().status();
    const bool upgrade = status == AuthStatus::mustUpgrade || status == AuthStatus::ignoreUpgrade;
    spinner_->setVisible(status == AuthStatus::notReady);
    upgrade_->setVisible(upgrade);
    card_->setVisible(status != AuthStatus::notReady && !upgrade);
}

}  // namespace drevik::screens
