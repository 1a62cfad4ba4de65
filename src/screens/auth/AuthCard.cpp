/*
 * Runs the sign-in card: four forms in one stack, with one error line above them and one busy flag
 * shared by all. A press of the primary button or Enter goes through submit, which starts the
 * coroutine for the current form. Each coroutine marks the card busy, awaits the sign-in flows and
 * passes the result to showOutcome, which picks the next form, the error text and the end of the
 * busy state. Single sign-on also has its own run counter, so that a wait can be cancelled without
 * ending the card's other work.
 */
#include "screens/auth/AuthCard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "components/kit/DVButton.h"
#include "components/kit/DVCard.h"
#include "components/kit/DVErrorText.h"
#include "components/kit/DVInput.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitTexts.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "runtime/Detached.h"
#include "screens/auth/SignInMetrics.h"
#include "screens/common/ScreenLinks.h"

namespace drevik::screens {

using components::DVButton;
using components::DVButtonType;
using components::DVInput;
using components::DVInputType;

namespace {

QVBoxLayout* formColumn(QWidget* form) {
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

QLabel* formText(QWidget* parent, int pixelSize, QFont::Weight weight) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setFont(components::KitFonts::text(pixelSize, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, components::colours::navy);
    label->setPalette(palette);
    return label;
}

DVButton* primary(QWidget* parent, std::function<void()> onPressed) {
    return new DVButton({.onPressed = std::move(onPressed), .width = DVButton::kFullWidth}, parent);
}

DVButton* linkButton(QWidget* parent, std::function<void()> onPressed,
                     components::DVTextAlignment alignment = components::DVTextAlignment::centre) {
    return new DVButton({.type = DVButtonType::link,
                         .onPressed = std::move(onPressed),
                         .height = 32,
                         .textAlignment = alignment},
                        parent);
}

// Drops spaces around pasted input. The password is read without this helper, since a space can be
// a real part of it.
std::string trimmed(const DVInput* field) {
    return field->text().trimmed().toStdString();
}

}  // namespace

AuthCard::AuthCard(providers::AppContext& context, const ScreenLinks& links, QWidget* parent)
    : QWidget(parent), context_(context), flows_(context), links_(links) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    const int padding = signInMetrics::kCardPadding;
    column->setContentsMargins(padding, padding - 4, padding, padding - 8);
    column->setSpacing(0);
    // The error line keeps a gap to the form below it, and takes no room when there is none.
    errorBox_ = new QWidget(body);
    auto* errorColumn = new QVBoxLayout(errorBox_);
    errorColumn->setContentsMargins(0, 0, 0, 12);
    error_ = new components::DVErrorText;
    error_->setWordWrap(true);
    errorColumn->addWidget(error_);
    errorBox_->hide();
    column->addWidget(errorBox_);
    forms_ = new QStackedWidget(body);
    // The order of these four calls is a rule: switchTo uses the LoginState value as the page
    // index, so the pages must be added in the order of the enumerators.
    forms_->addWidget(buildPasswordForm());
    forms_->addWidget(buildMfaForm());
    forms_->addWidget(buildSsoForm());
    forms_->addWidget(buildTokenForm());
    column->addWidget(forms_, 1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(
        new components::DVCard(body, signInMetrics::kCardWidth, signInMetrics::kSignInCardHeight));

    // Typing in a field the error is about clears it; the single sign-on e-mail does not.
    for (DVInput* field : {email_, password_, code_, token_}) {
        connect(field, &DVInput::textChanged, this, [this] { setError({}); });
    }
    // Has to follow the building of the forms, because retranslate writes to fields and buttons of
    // all four without null checks.
    components::bindTexts(context_.locale(), this,
                          [this](const i18n::Translations& texts) { retranslate(texts); });
    // Calls switchTo directly: state_ already holds password, so setLoginState would see no change
    // and do nothing.
    switchTo(LoginState::password);
}

QWidget* AuthCard::buildPasswordForm() {
    auto* form = new QWidget;
    auto* column = formColumn(form);
    // Enter in either field and the login button share this one path, so the busy check in submit
    // covers them all.
    const auto submitNow = [this] { submit(); };
    email_ = new DVInput({.type = DVInputType::text,
                          .autofillHints = {components::DVAutofillHint::email},
                          .onSubmitted = submitNow},
                         form);
    password_ = new DVInput({.type = DVInputType::password,
                             .autofillHints = {components::DVAutofillHint::password},
                             .onSubmitted = submitNow},
                            form);
    login_ = primary(form, submitNow);
    signUp_ = linkButton(
        form, [this] { links_.openLink(ScreenLinks::consolePage("/auth/signup")); },
        components::DVTextAlignment::left);
    forgotPassword_ = linkButton(
        form, [this] { links_.openLink(ScreenLinks::consolePage("/auth/forgot-password")); },
        components::DVTextAlignment::right);
    useSso_ = linkButton(form, [this] {
        setLoginState(LoginState::sso);
        setError({});
    });
    useToken_ = linkButton(form, [this] {
        setLoginState(LoginState::token);
        setError({});
    });
    column->addWidget(email_);
    column->addSpacing(signInMetrics::kFieldGap);
    column->addWidget(password_);
    column->addSpacing(signInMetrics::kFieldGap + 4);
    column->addWidget(login_);
    column->addSpacing(8);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(signUp_);
    row->addStretch(1);
    row->addWidget(forgotPassword_);
    column->addLayout(row);
    column->addStretch(1);
    column->addWidget(useSso_, 0, Qt::AlignHCenter);
    column->addWidget(useToken_, 0, Qt::AlignHCenter);
    return form;
}

QWidget* AuthCard::buildMfaForm() {
    auto* form = new QWidget;
    auto* column = formColumn(form);
    mfaText_ = formText(form, 15, QFont::DemiBold);
    // The filter and the length limit act while the user types, so the field holds at most six
    // characters, digits only.
    code_ = new DVInput({.type = DVInputType::number,
                         .inputFilters = {components::DVInputFilters::digitsOnly()},
                         .maxLength = 6,
                         .autofillHints = {components::DVAutofillHint::oneTimeCode},
                         .onSubmitted = [this] { submit(); }},
                        form);
    mfaOk_ = primary(form, [this] { submit(); });
    column->addWidget(mfaText_);
    column->addSpacing(signInMetrics::kFieldGap + 4);
    column->addWidget(code_);
    column->addSpacing(signInMetrics::kFieldGap + 4);
    column->addWidget(mfaOk_);
    column->addStretch(1);
    return form;
}

QWidget* AuthCard::buildSsoForm() {
    auto* form = new QWidget;
    auto* column = formColumn(form);
    ssoTitle_ = formText(form, 18, QFont::Bold);
    ssoEmail_ = new DVInput({.type = DVInputType::text,
                             .autofillHints = {components::DVAutofillHint::email},
                             .onSubmitted = [this] { submit(); }},
                            form);
    ssoLogin_ = primary(form, [this] { submit(); });
    // One link with two jobs: it returns to the password form when idle and cancels when busy.
    // retranslate changes its label to suit, while the action stays the same.
    ssoBack_ = linkButton(form, [this] { backToPassword(); });
    column->addWidget(ssoTitle_);
    column->addSpacing(signInMetrics::kFieldGap + 4);
    column->addWidget(ssoEmail_);
    column->addSpacing(signInMetrics::kFieldGap + 4);
    column->addWidget(ssoLogin_);
    column->addSpacing(8);
    column->addWidget(ssoBack_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return form;
}

QWidget* AuthCard::buildTokenForm() {
    auto* form = new QWidget;
    auto* column = formColumn(form);
    tokenTitle_ = formText(form, 18, QFont::Bold);
    token_ = new DVInput({.type = DVInputType::text, .onSubmitted = [this] { submit(); }}, form);
    tokenLogin_ = primary(form, [this] { submit(); });
    tokenBack_ = linkButton(form, [this] { backToPassword(); });
    generateToken_ = linkButton(form, [this] {
        links_.openWithFeedback(this, ScreenLinks::consolePage("/dashboard/profile/devices"));
    });
    column->addWidget(tokenTitle_);
    column->addSpacing(signInMetrics::kFieldGap + 4);
    column->addWidget(token_);
    column->addSpacing(signInMetrics::kFieldGap + 4);
    column->addWidget(tokenLogin_);
    column->addSpacing(8);
    column->addWidget(tokenBack_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(generateToken_, 0, Qt::AlignHCenter);
    return form;
}

// Besides setting the texts for a language, this runs from setBusy, because the label of the back
// links depends on busy_.
void AuthCard::retranslate(const i18n::Translations& texts) {
    const auto landing = texts.landingPage();
    email_->setLabel(landing.yourEmail());
    password_->setLabel(landing.password());
    password_->setEyeNames(texts.common().showPassword(), texts.common().hidePassword());
    login_->setLabel(landing.login());
    signUp_->setLabel(landing.signUp());
    forgotPassword_->setLabel(landing.forgotYourPassword());
    useSso_->setLabel(landing.useSingleSignOn());
    useToken_->setLabel(landing.token().loginWithToken());
    mfaText_->setText(landing.mfa().pleaseEnterTheCodeOfYourAuthenticatorApp());
    code_->setLabel(landing.mfa().enter6DigitCode());
    mfaOk_->setLabel(texts.common().ok());
    ssoTitle_->setText(landing.sso().loginWithSamlSso());
    ssoEmail_->setLabel(landing.sso().enterEmail());
    ssoLogin_->setLabel(landing.login());
    tokenTitle_->setText(landing.token().loginWithToken());
    token_->setLabel(landing.token().enterToken());
    tokenLogin_->setLabel(landing.login());
    generateToken_->setLabel(landing.token().generateToken());
    const QString back = busy_ ? texts.common().cancel() : landing.sso().loginWithAPassword();
    ssoBack_->setLabel(back);
    tokenBack_->setLabel(back);
}

QString AuthCard::error() const {
    return error_->message();
}

// The switch names each form; the return after it only serves a value outside the enumeration.
DVButton* AuthCard::primaryButton(LoginState form) const {
    switch (form) {
        case LoginState::password:
            return login_;
        case LoginState::mfa:
            return mfaOk_;
        case LoginState::sso:
            return ssoLogin_;
        case LoginState::token:
            return tokenLogin_;
    }
    return login_;
}

// Null for the password and second-factor forms, which have no back link, so callers must check
// the result.
DVButton* AuthCard::backLink(LoginState form) const {
    return form == LoginState::token ? tokenBack_ : form == LoginState::sso ? ssoBack_ : nullptr;
}

void AuthCard::switchTo(LoginState state) {
    state_ = state;
    forms_->setCurrentIndex(static_cast<int>(state));
    // The first field of the form takes the keyboard, so typing can start at once.
    DVInput* first = state == LoginState::password ? email_
                     : state == LoginState::mfa    ? code_
                     : state == LoginState::sso    ? ssoEmail_
                                                   : token_;
    // A card that is not on screen leaves the keyboard focus alone; showEvent calls this function
    // again once the card appears.
    if (isVisible()) {
        first->editor()->setFocus(Qt::OtherFocusReason);
    }
}

void AuthCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A keyboard user can start typing as soon as the card shows.
    if (!isAncestorOf(QApplication::focusWidget())) {
        switchTo(state_);
    }
}

// Staying on the same form does nothing, which keeps the keyboard focus in the field the user is
// working in.
void AuthCard::setLoginState(LoginState state) {
    if (state_ != state) {
        switchTo(state);
    }
}

void AuthCard::setBusy(bool busy) {
    busy_ = busy;
    // All four buttons change together because the form may change while the card is busy. After a
    // password sign-in that needs a code, the card moves to the code form before busy ends, and
    // both buttons must stop loading.
    for (LoginState form :
         {LoginState::password, LoginState::mfa, LoginState::sso, LoginState::token}) {
        primaryButton(form)->setLoading(busy);
    }
    retranslate(context_.locale().translations());
}

// An empty text hides the whole box, including its 12-pixel gap. An unchanged text returns early,
// so the call made on each keystroke costs little.
void AuthCard::setError(const QString& error) {
    if (error_->message() != error) {
        error_->setMessage(error);
        errorBox_->setVisible(!error.isEmpty());
    }
}

void AuthCard::submit() {
    // Enter still reaches this point while a sign-in runs, so this check is what prevents a second
    // one from starting beside it.
    if (busy_) {
        return;
    }
    switch (state_) {
        case LoginState::password:
            // The coroutine outlives this call, so its result comes back through showOutcome and
            // not through a return value.
            runtime::runDetached(signInWithPassword(), "password sign-in");
            break;
        case LoginState::mfa:
            runtime::runDetached(answerSecondFactor(), "second factor");
            break;
        case LoginState::sso:
            runtime::runDetached(signInWithSso(), "single sign-on");
            break;
        case LoginState::token:
            runtime::runDetached(signInWithToken(), "token sign-in");
            break;
    }
}

void AuthCard::backToPassword() {
    // Ends the current single sign-on run first, so its ticket is already stale when the form and
    // the busy flag change below.
    ssoRuns_.advance();
    setLoginState(LoginState::password);
    setBusy(false);
    setError({});
}

// The common end of the four sign-in coroutines. Every kind but `nothing` falls through to the
// last line, which ends the busy state.
void AuthCard::showOutcome(const providers::SignInOutcome& outcome) {
    using Kind = providers::SignInOutcome::Kind;
    switch (outcome.kind) {
        case Kind::signedIn:
            setError({});
            break;
        case Kind::needsCode:
            // answerSecondFactor sends this id along with the code, so it must be stored before
            // the code form can be submitted.
            mfaId_ = outcome.mfaId;
            setLoginState(LoginState::mfa);
            setError({});
            break;
        // The form and its fields stay as they are, so the user can correct the input and try
        // again.
        case Kind::refused:
            setError(outcome.text);
            break;
        case Kind::startOver:
            // Emptying the fields clears the error line, so the new one is set after.
            if (state_ == LoginState::password) {
                email_->setText({});
            }
            password_->setText({});
            code_->setText({});
            token_->setText({});
            // The pending sign-in is given up, so its id must not go out with a later code.
            mfaId_.clear();
            setLoginState(LoginState::password);
            setError(outcome.text);
            break;
        case Kind::nothing:
            // A wait left for "Cancel" to end.
            return;
    }
    setBusy(false);
}

QCoro::Task<void> AuthCard::signInWithPassword() {
    // Ties the wait to the life of this card, whose members are used again after it. Unlike
    // ssoRuns_, lifetime_ is not advanced anywhere in this class.
    const runtime::Epoch::Ticket wanted = lifetime_.ticket();
    // Set before the first wait, so a second Enter already finds the card busy.
    setBusy(true);
    setError({});
    const providers::SignInOutcome outcome = co_await wanted(
        flows_.signInWithPassword(trimmed(email_), password_->text().toStdString()));
    showOutcome(outcome);
}

QCoro::Task<void> AuthCard::answerSecondFactor() {
    const runtime::Epoch::Ticket wanted = lifetime_.ticket();
    setBusy(true);
    setError({});
    const providers::SignInOutcome outcome =
        co_await wanted(flows_.answerSecondFactor(mfaId_, trimmed(code_)));
    showOutcome(outcome);
}

QCoro::Task<void> AuthCard::signInWithSso() {
    // Each wait has its own run: leaving the form or starting again ends the one under way.
    ssoRuns_.advance();
    const runtime::Epoch::Ticket wanted = ssoRuns_.ticket();
    // The wait goes on while this card lives, this is still the latest wait, and nobody pressed
    // "Cancel".
    const auto stillWanted = [this, wanted] { return wanted.stillWanted() && busy_; };
    // A count and not a flag, because a cancelled wait may still be winding down when the next one
    // begins. The count then goes from 1 to 2, and reaches 0 only when both have ended.
    ++ssoWaits_;
    // Runs on every way out, including the early returns below. The guarded pointer is needed
    // because the coroutine may be torn down after the card is gone, when a plain `this` would
    // point to freed memory.
    const auto ended = qScopeGuard([self = QPointer<AuthCard>(this)] {
        if (self) {
            --self->ssoWaits_;
        }
    });
    setBusy(true);
    providers::SignInFlows::SsoStart start =
        co_await wanted(flows_.startSingleSignOn(trimmed(ssoEmail_)));
    // "Cancel" may have been pressed while the start request was under way; without this check the
    // browser would still open for a sign-in that nobody wants.
    if (!stillWanted()) {
        co_return;
    }
    // Without a session there is nothing to wait for, and the start's own outcome says what to
    // show.
    if (!start.session) {
        showOutcome(start.outcome);
        co_return;
    }
    links_.openWithFeedback(this, QString::fromStdString(start.session->redirectUri));
    // The condition is handed to the flow so that it can be tested during the wait, not only after
    // it. The browser has been opened by now, since the user finishes the sign-in there.
    const providers::SignInOutcome outcome =
        co_await wanted(flows_.awaitSingleSignOn(start.session->ssoSessionId, stillWanted));
    showOutcome(outcome);
}

QCoro::Task<void> AuthCard::signInWithToken() {
    const runtime::Epoch::Ticket wanted = lifetime_.ticket();
    setBusy(true);
    setError({});
    const providers::SignInOutcome outcome =
        co_await wanted(flows_.signInWithToken(trimmed(token_)));
    showOutcome(outcome);
}

}  // namespace drevik::screens
