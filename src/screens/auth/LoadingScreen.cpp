/*
 * Shows either a spinner or an error card inside the landing layout, depending on whether
 * GlobalProvider holds a status message. Both are pages of one stacked widget, and refresh() picks
 * the page and sets its texts at construction and after each global or locale change. The public
 * queries read the widgets back, so they report what is displayed.
 */
#include "screens/auth/LoadingScreen.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "components/kit/DVCard.h"
#include "components/kit/DVErrorText.h"
#include "components/kit/DVLoadingIcon.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "screens/auth/LandingPageLayout.h"
#include "screens/auth/SignInMetrics.h"

namespace drevik::screens {

LoadingScreen::LoadingScreen(providers::AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    content_ = new QStackedWidget;
    // Both pages share this fixed size, so switching between spinner and error does not move the
    // logo or footer.
    content_->setFixedSize(signInMetrics::kCardWidth, signInMetrics::kUpgradeCardHeight);

    auto* spinnerPage = new QWidget;
    auto* spinnerColumn = new QVBoxLayout(spinnerPage);
    spinner_ = new components::DVLoadingIcon(40);
    spinner_->setAccessibleName(context_.locale().translations().common().loading());
    spinnerColumn->addWidget(spinner_, 0, Qt::AlignCenter);
    // The order of insertion matters: the spinner becomes index 0 and the error card index 1, the
    // numbers that refresh() and isSpinnerShown() use.
    content_->addWidget(spinnerPage);

    auto* errorBody = new QWidget;
    auto* errorColumn = new QVBoxLayout(errorBody);
    errorColumn->setContentsMargins(signInMetrics::kCardPadding, signInMetrics::kCardPadding,
                                    signInMetrics::kCardPadding, signInMetrics::kCardPadding);
    error_ = new components::DVErrorText;
    error_->setWordWrap(true);
    error_->setAlignment(Qt::AlignCenter);
    error_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Equal stretches above and below the text keep it vertically centred, whether it takes one
    // line or wraps to several.
    errorColumn->addStretch(1);
    errorColumn->addWidget(error_);
    errorColumn->addStretch(1);
    content_->addWidget(new components::DVCard(errorBody, signInMetrics::kCardWidth,
                                               signInMetrics::kUpgradeCardHeight));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    layout_ = new LandingPageLayout(context_, content_, true, this);
    outer->addWidget(layout_);

    connect(&context_.global(), &providers::GlobalProvider::changed, this, &LoadingScreen::refresh);
    connect(&context_.locale(), &i18n::LocaleSettings::localeChanged, this,
            &LoadingScreen::refresh);
    refresh();
}

QString LoadingScreen::shownText() const {
    return isSpinnerShown() ? QString() : error_->message();
}

bool LoadingScreen::isSpinnerShown() const {
    return content_->currentIndex() == 0;
}

void LoadingScreen::refresh() {
    const auto& status = context_.global().statusMessage();
    // Any stored status selects the error card, even an empty text, because the test is for
    // presence and not for content.
    content_->setCurrentIndex(status ? 1 : 0);
    // Wrapping the status in the translated message here means a language change also rewrites an
    // error already on screen. Without a status the old message is cleared.
    error_->setMessage(status ? context_.locale().translations().error().errorMessage(*status)
                              : QString());
    // The spinner has no visible text, so its accessible name is the part that must follow the
    // language.
    spinner_->setAccessibleName(context_.locale().translations().common().loading());
}

}  // namespace drevik::screens
