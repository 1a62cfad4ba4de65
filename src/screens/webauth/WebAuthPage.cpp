/*
 * Shows a sign-in card and passes what is typed to the shared WebAuthenticationProvider. Enter in
 * either field and a press of the button all lead to submit(), which starts the login() coroutine
 * unless the provider is already busy. The outcome lands in error_, and redraw() brings the button
 * and the error line in step with that text and the provider's loading state. The provider's
 * change signal leads to redraw() as well.
 */
#include "screens/webauth/WebAuthPage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "components/kit/DVButton.h"
#include "components/kit/DVErrorText.h"
#include "components/kit/DVInput.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitStyleSheets.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/WebAuthenticationProvider.h"
#include "runtime/Detached.h"
#include "screens/auth/LandingPageLayout.h"

namespace drevik::screens {

using components::DVInput;

WebAuthPage::WebAuthPage(providers::AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    const auto texts = context_.locale().translations();
    setObjectName(QStringLiteral("webAuthLoginPage"));
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("webAuthCard"));
    card->setFixedSize(445, 420);
    card->setStyleSheet(
        components::styles::roundedSurface(card->objectName(), components::colours::white, 16));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(16);
    auto* heading = new QLabel(
        texts.authenticationSettings().enterYourLocalCredentialsToAccessThisPage(), card);
    heading->setFont(components::KitFonts::text(18, QFont::DemiBold));
    heading->setWordWrap(true);
    QPalette palette = heading->palette();
    palette.setColor(QPalette::WindowText, components::colours::navy);
    heading->setPalette(palette);
    column->addWidget(heading);
    errorLine_ = new components::DVErrorText(QString(), card);
    errorLine_->hide();
    column->addWidget(errorLine_);
    username_ = new DVInput({.label = texts.authenticationSettings().username(),
                             .autofillHints = {components::DVAutofillHint::username},
                             .onSubmitted = [this] { submit(); }},
                            card);
    password_ = new DVInput({.type = components::DVInputType::password,
                             .label = texts.landingPage().password(),
                             .autofillHints = {components::DVAutofillHint::password},
                             .onSubmitted = [this] { submit(); }},
                            card);
    password_->setEyeNames(texts.common().showPassword(), texts.common().hidePassword());
    column->addWidget(username_);
    column->addWidget(password_);
    login_ = new components::DVButton({.label = texts.landingPage().login(),
                                       .onPressed = [this] { submit(); },
                                       .height = 44,
                                       .width = components::DVButton::kFullWidth},
                                      card);
    login_->setObjectName(QStringLiteral("webLogin"));
    column->addWidget(login_);
    column->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LandingPageLayout(context_, card, false, this));
    // The page is the receiver, so the connection ends when the page is destroyed.
    connect(&context_.webAuthentication(), &providers::WebAuthenticationProvider::changed, this,
            &WebAuthPage::redraw);
    // The signal reports later changes only, so this call sets the starting state, including a
    // provider that is already loading.
    redraw();
}

void WebAuthPage::redraw() {
    const bool loading = context_.webAuthentication().isLoading();
    login_->setLoading(loading);
    // Disabling the button does not stop Enter in the two fields, which is why submit() tests the
    // loading state again.
    login_->setEnabled(!loading);
    errorLine_->setMessage(error_);
    errorLine_->setVisible(!error_.isEmpty());
}

void WebAuthPage::submit() {
    if (context_.webAuthentication().isLoading()) {
        return;
    }
    // Outer spaces are cut from the user name, so " anna " signs in as "anna". The password goes
    // through as typed, since a space may belong to it.
    runtime::runDetached(login(username_->text().trimmed(), password_->text()), "web sign-in");
}

// Both strings are taken by value because the coroutine outlives the call in submit(), whose
// temporaries are gone while the sign-in is still waiting.
QCoro::Task<void> WebAuthPage::login(QString user, QString password) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    const providers::LoginResult result =
        co_await wanted(context_.webAuthentication().login(user, password));
    if (result.success) {
        error_.clear();
        password_->setText(QString());
        redraw();
        if (onSuccess_) {
            // The success action comes last: error, password field and display are settled by
            // then, and no member is used after it returns.
            onSuccess_();
        }
        co_return;
    }
    // After a failure the typed password stays in its field. A result without a message gives an
    // empty string, which redraw() turns into a hidden error line.
    error_ = result.message.value_or(QString());
    redraw();
}

}  // namespace drevik::screens
