/*
 * Builds a form for a new web user and carries its input through a local check, an asynchronous
 * add and a result notice. The button and the three text fields all lead to submit(), which stops
 * with a notice if checkNewUser finds a problem and otherwise starts add() as a detached
 * coroutine. A refusal from the provider leaves the input in place, while success empties the
 * form, runs the done callback and closes the surrounding overlay, in that order.
 */
#include "screens/webauth/AddWebUserForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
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

// The texts are read once here, so the labels keep the language that was current at construction,
// while submit() and add() look up their messages anew. Widgets are created with this form as
// parent, which makes Qt delete them with it.
AddWebUserForm::AddWebUserForm(providers::AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    const auto texts = context_.locale().translations();
    const auto auth = texts.authenticationSettings();
    setObjectName(QStringLiteral("addWebUser"));
    setFixedWidth(kFormWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 20);
    column->setSpacing(12);
    username_ = new DVInput(
        {.label = auth.usernameOrEmail(), .autofillHints = {components::DVAutofillHint::username}},
        this);
    password_ = passwordField(auth.password(), texts, this);
    confirmation_ = passwordField(auth.confirmPassword(), texts, this);
    column->addWidget(username_);
    column->addWidget(password_);
    column->addWidget(confirmation_);
    auto* adminRow = new QHBoxLayout;
    admin_ = new components::DVCheckbox(false, {}, this);
    // The visible caption is a separate label beside the box, so the box needs its own name for
    // assistive technology.
    admin_->setAccessibleName(auth.adminUser());
    adminRow->addWidget(admin_);
    auto* adminText = new QVBoxLayout;
    adminText->addWidget(components::navyLabel(auth.adminUser(), 14, this, QFont::Medium));
    adminText->addWidget(components::navyLabel(auth.grantAdministrativePrivileges(), 12, this));
    // Stretch 1 gives the two caption lines the width left over by the checkbox.
    adminRow->addLayout(adminText, 1);
    column->addLayout(adminRow);
    // formButtons fills in cancel_ and submit_, so this call has to come before any line that uses
    // either pointer.
    column->addLayout(formButtons(cancel_, submit_, auth.cancel(), auth.addUser(), this));
    submit_->setObjectName(QStringLiteral("addUser"));
    cancel_->setOnPressed([this] {
        // Emptying before closing means typed passwords don't stay in the fields after a cancel.
        clear();
        closeOverlayOf(this);
    });
    submit_->setOnPressed([this] { submit(); });
    for (DVInput* field : {username_, password_, confirmation_}) {
        field->setOnSubmitted([this] { submit(); });
    }
}

// Resets the admin box along with the texts, so a reused form doesn't carry the privilege over to
// the next user.
void AddWebUserForm::clear() {
    username_->setText(QString());
    password_->setText(QString());
    confirmation_->setText(QString());
    admin_->setChecked(false);
}

void AddWebUserForm::submit() {
    const auto auth = context_.locale().translations().authenticationSettings();
    // The current user list goes into the check, so a name that is already taken can be reported
    // without sending a request.
    const auto problem =
        providers::checkNewUser(username_->text(), password_->text(), confirmation_->text(),
                                context_.webAuthentication().users());
    if (problem) {
        QString text;
        switch (*problem) {
            case providers::NewUserProblem::noUsername:
                text = auth.pleaseEnterAUsername();
                break;
            case providers::NewUserProblem::noPassword:
                text = auth.pleaseEnterAPassword();
                break;
            case providers::NewUserProblem::mismatch:
                text = auth.passwordsDoNotMatch();
                break;
            case providers::NewUserProblem::tooShort:
                text = auth.passwordMustBeAtLeast12CharactersLong();
                break;
            case providers::NewUserProblem::exists:
                text = auth.usernameAlreadyExists();
                break;
        }
        showWebAuthNotice(this, text);
        return;
    }
    // Only the name is trimmed: " anna " is sent as "anna", while spaces in the password are kept.
    // The fields are read before the coroutine starts, so later edits don't change the request.
    runtime::runDetached(add(username_->text().trimmed(), password_->text(), admin_->isChecked()),
                         "adding a web user");
}

// The parameters are taken by value because they must live in the coroutine frame across the
// co_await; references to the caller's temporaries would dangle.
QCoro::Task<void> AddWebUserForm::add(QString name, QString password, bool isAdmin) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    submit_->setLoading(true);
    const providers::FlowOutcome outcome =
        co_await wanted(context_.webAuthentication().addUser(name, password, isAdmin));
    // Loading ends before the outcome is examined, so the button is usable again after a refusal
    // as well as after success.
    submit_->setLoading(false);
    if (outcome.alert) {
        // The form stays filled in for another try.
        showWebAuthNotice(this, *outcome.alert);
        co_return;
    }
    // The success notice is attached to the window rather than to the form, because the form's own
    // overlay is closed below.
    QWidget* window = this->window();
    clear();
    // The message takes the name from the parameter, since clear() has already emptied the
    // username field.
    showWebAuthNotice(
        window,
        context_.locale().translations().authenticationSettings().userUsernameAddedSuccessfully(
            name));
    if (onDone_) {
        onDone_();
    }
    // Closing comes last, so no member is touched once the overlay has been told to go.
    closeOverlayOf(this);
}

}  // namespace drevik::screens
