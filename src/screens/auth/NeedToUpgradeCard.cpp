/*
 * Tells the user which version runs and which is the latest, with one button to open the download
 * and another to go on without it. refresh() fills the texts from the auth provider and the
 * locale, and hides the skip button unless the status is ignoreUpgrade. Pressing that button runs
 * skip(), which moves the auth status on and, for a user with a token, may navigate to the home
 * mode.
 */
#include "screens/auth/NeedToUpgradeCard.h"

#include <QLabel>
#include <QVBoxLayout>

#include "components/kit/DVButton.h"
#include "components/kit/DVCard.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/AuthProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/NavigateError.h"
#include "runtime/log/Logger.h"
#include "screens/auth/SignInMetrics.h"
#include "screens/common/ScreenLinks.h"

namespace drevik::screens {

using components::DVButton;
using providers::AuthStatus;

namespace {
// Either version can be absent; the placeholder keeps the sentence complete and is the same in
// every language.
QString tagOrUnknown(const std::optional<models::DrevikVersion>& version) {
    return version ? QString::fromStdString(version->tag) : QStringLiteral("unknown");
}
}  // namespace

NeedToUpgradeCard::NeedToUpgradeCard(providers::AppContext& context, const ScreenLinks& links,
                                     QWidget* parent)
    : QWidget(parent), context_(context), links_(links) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    const int padding = signInMetrics::kCardPadding;
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(0);
    QPalette navy = palette();
    navy.setColor(QPalette::WindowText, components::colours::navy);
    title_ = new QLabel(body);
    title_->setFont(components::KitFonts::text(20, QFont::Bold));
    title_->setPalette(navy);
    title_->setWordWrap(true);
    column->addWidget(title_);
    column->addSpacing(14);
    message_ = new QLabel(body);
    message_->setFont(components::KitFonts::text(14));
    message_->setPalette(navy);
    message_->setWordWrap(true);
    column->addWidget(message_);
    // Takes up the spare height, so the buttons stay at the bottom of the card however many lines
    // the message wraps to.
    column->addStretch(1);
    download_ = new DVButton({.onPressed =
                                  [this] {
                                      // The latest version is looked up at the moment of the
                                      // press, not when the card is built, so the link follows
                                      // later auth changes. With no latest version the press does
                                      // nothing.
                                      const auto& latest = context_.auth().latestVersion();
                                      if (latest) {
                                          links_.openWithFeedback(
                                              this, QString::fromStdString(latest->url));
                                      }
                                  },
                              .width = DVButton::kFullWidth},
                             body);
    column->addWidget(download_);
    // 16 - 4 leaves 12 pixels between the two buttons.
    column->addSpacing(signInMetrics::kFieldGap - 4);
    skip_ = new DVButton({.onPressed = [this] { skip(); }, .width = DVButton::kFullWidth}, body);
    column->addWidget(skip_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(
        new components::DVCard(body, signInMetrics::kCardWidth, signInMetrics::kUpgradeCardHeight));
    connect(&context_.auth(), &providers::AuthProvider::changed, this, &NeedToUpgradeCard::refresh);
    connect(&context_.locale(), &i18n::LocaleSettings::localeChanged, this,
            &NeedToUpgradeCard::refresh);
    // Title, message and button labels are empty until this first call.
    refresh();
}

QString NeedToUpgradeCard::message() const {
    return message_->text();
}

void NeedToUpgradeCard::refresh() {
    const auto texts = context_.locale().translations().landingPage();
    const auto& auth = context_.auth();
    title_->setText(texts.newVersionAvailable());
    message_->setText(texts.youAreUsingVersionCurrentVersionLatestIs(
        tagOrUnknown(auth.currentVersion()), tagOrUnknown(auth.latestVersion())));
    download_->setLabel(texts.goToDownload());
    skip_->setLabel(context_.locale().translations().common().skipForNow());
    // Under mustUpgrade the button is hidden, leaving the download as the one action on the card.
    skip_->setVisible(auth.status() == AuthStatus::ignoreUpgrade);
}

void NeedToUpgradeCard::skip() {
    auto& auth = context_.auth();
    // Without a token there is no session to resume, so the status becomes loggedOut, for which
    // AuthScreen shows the sign-in card. No navigation follows.
    if (!auth.hasToken()) {
        auth.setStatus(AuthStatus::loggedOut);
        return;
    }
    auth.setStatus(AuthStatus::loggedIn);
    // A running route is left as it is: the user counts as logged in, but no move to the home mode
    // is requested.
    if (context_.global().isAnyRouteActive()) {
        return;
    }
    try {
        // navigateTo() can refuse by throwing NavigateError. It is caught here because this runs
        // inside a button callback, and exceptions must not travel through Qt's event handling.
        // The status stays loggedIn after a refusal.
        context_.router().navigateTo(context_.modes().home().mode);
    } catch (const providers::NavigateError& refused) {
        log::logger().warning(std::string("Skip for now: ") + refused.what());
    }
}

}  // namespace drevik::screens
