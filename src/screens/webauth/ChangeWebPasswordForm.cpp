/*
 * Builds a form that replaces a web user's password, checking the input locally before asking the
 * provider to make the change. The button and the text fields lead to submit(), which gathers the
 * stored hash and user name, reports a failed check in a notice, or starts change() detached. That
 * coroutine shows a refusal and keeps the input, or on success clears the fields, notifies the
 * owner and closes the overlay.
 */
#include "screens/webauth/ChangeWebPasswordForm.h"

#include <QLabel>
#include <QVBoxLayout>

#include <optional>

#include "components/kit/DVButton.h"
#include "components/kit/DVInput.h"
#include "components/kit/KitLabel.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/WebAuthenticationProvider.h"
#include "providers/WebUserChecks.h"
#include "runtime/Detached.h"
#include "screens/webauth/WebAuthFormParts.h"
#include "screens/webauth/WebAuthenticationSettings.h"

namespace drevik::screens {

using components::DVInput;

// Layout and wiring happen once, with texts in the language current at that moment. The side
// margins of 20 leave the fields kFormWidth minus 40 to share.
ChangeWebPasswordForm::ChangeWebPasswordForm(providers::AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    const auto texts = context_.locale().translations();
    const auto auth = texts.authenticationSettings();
    setObjectName(QStringLiteral("changeWebPassword"));
    setFixedWidth(kFormWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 20);
    column->setSpacing(12);
    current_ = passwordField(auth.currentPassword(), texts, this);
    new_ = passwordField(auth.newPassword(), texts, this);
    confirmation_ = passwordField(auth.confirmNewPassword(), texts, this);
    column->addWidget(current_);
    column->addWidget(new_);
    column->addWidget(confirmation_);
    // The length rule is shown from the start, with the same text that submit() uses when the new
    // password is too short.
    column->addWidget(
        components::navyLabel(auth.passwordMustBeAtLeast12CharactersLong(), 12, this));
    // cancel_ and submit_ receive their buttons from this call, so the handlers below can't be
    // attached any earlier.
    column->addLayout(formButtons(cancel_, submit_, auth.cancel(), auth.changePassword(), this));
    submit_->setObjectName(QStringLiteral("submitPassword"));
    cancel_->setOnPressed([this] {
        clear();
        closeOverlayOf(this);
    });
    submit_->setOnPressed([this] { submit(); });
    // Submitting from a field takes the same path as pressing the button, so the checks apply
    // either way.
    for (DVInput* field : {current_, new_, confirmation_}) {
        field->setOnSubmitted([this] { submit(); });
    }
}

// Used on cancel and after success, but not after a refusal, where the user may want to correct
// one field.
void ChangeWebPasswordForm::clear() {
    current_->setText(QString());
    new_->setText(QString());
    confirmation_->setText(QString());
}

void ChangeWebPasswordForm::submit() {
    const auto auth = context_.locale().translations().authenticationSettings();
    const auto& web = context_.webAuthentication();
    std::optional<QString> storedHash;
    // The provider's username is a fallback: when a current user record exists, its name replaces
    // this one and its hash is taken too, so both values come from the same record.
    std::optional<QString> username = web.username();
    if (const auto& user = web.currentUser()) {
        storedHash = QString::fromStdString(user->hashedPassword);
        username = QString::fromStdString(user->username);
    }
    // The check receives both the typed current password and the stored hash, which lets it tell a
    // wrong current password from a missing one before anything is sent.
    const auto problem = providers::checkPasswordChange(current_->text(), new_->text(),
                                                        confirmation_->text(), storedHash);
    if (problem) {
        // One problem is reported per attempt. A new enumerator needs its own case here, or the
        // notice would appear with empty text.
        QString text;
        switch (*problem) {
            case providers::PasswordChangeProblem::noCurrent:
                text = auth.pleaseEnterYourCurrentPassword();
                break;
            case providers::PasswordChangeProblem::noNew:
                text = auth.pleaseEnterANewPassword();
                break;
            case providers::PasswordChangeProblem::mismatch:
                text = auth.newPasswordsDoNotMatch();
                break;
            case providers::PasswordChangeProblem::tooShort:
                text = auth.passwordMustBeAtLeast12CharactersLong();
                break;
            case providers::PasswordChangeProblem::unchanged:
                text = auth.newPasswordMustBeDifferentFromCurrentPassword();
                break;
            case providers::PasswordChangeProblem::currentIncorrect:
                text = auth.currentPasswordIsIncorrect();
                break;
        }
        showWebAuthNotice(this, text);
        return;
    }
    // The stored hash goes to the provider as the old credential, not the typed current password.
    // Dereferencing it relies on checkPasswordChange reporting a problem whenever there is no
    // hash. A missing user name is passed as an empty string.
    runtime::runDetached(change(username.value_or(QString()), *storedHash, new_->text()),
                         "changing a web password");
}

// The strings are copied into the coroutine, so they stay valid while it is suspended and after
// clear() has emptied the fields.
QCoro::Task<void> ChangeWebPasswordForm::change(QString username, QString oldHash,
                                                QString newPassword) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    submit_->setLoading(true);
    const providers::FlowOutcome outcome = co_await wanted(
        context_.webAuthentication().changePassword(username, oldHash, newPassword));
    // Runs for both outcomes, so a refused change leaves the button ready for another attempt.
    submit_->setLoading(false);
    if (outcome.alert) {
        showWebAuthNotice(this, *outcome.alert);
        co_return;
    }
    // The window is fetched while the form is still in place, and it carries the success notice so
    // that the message doesn't depend on the form being closed.
    QWidget* window = this->window();
    clear();
    showWebAuthNotice(
        window,
        context_.locale().translations().authenticationSettings().passwordChangedSuccessfully());
    // An unset callback is skipped, because calling an empty std::function would throw.
    if (onDone_) {
        onDone_();
    }
    closeOverlayOf(this);
}

}  // namespace drevik::screens
