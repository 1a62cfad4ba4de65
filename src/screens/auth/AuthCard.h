#pragma once

#include <QWidget>

#include <QCoro/QCoroTask>
#include <chrono>
#include <optional>

#include "providers/SignInFlows.h"
#include "runtime/Epoch.h"
#include "screens/auth/LoginState.h"

class QLabel;
class QStackedWidget;

namespace drevik::components {
class DVButton;
class DVErrorText;
class DVInput;
}  // namespace drevik::components
namespace drevik::i18n {
class Translations;
}
namespace drevik::providers {
class AppContext;
}

namespace drevik::screens {

class ScreenLinks;

// The sign-in card: e-mail and password (then a code when the platform asks for a second
// factor), single sign-on through the browser, or a pasted token. The service carries out every
// sign-in; the card collects the input, shows one line of error above the form, and on success
// has the sign-in state reload the user and moves on to the access page.
class AuthCard : public QWidget {
    Q_OBJECT

public:
    AuthCard(providers::AppContext& context, const ScreenLinks& links, QWidget* parent = nullptr);

    LoginState loginState() const { return state_; }
    bool isBusy() const { return busy_; }
    // Whether a single sign-on wait still runs: after "Cancel" it ends at its next pause, without
    // asking the service again.
    bool isWaitingForSso() const { return ssoWaits_ > 0; }
    QString error() const;

    components::DVInput* emailField() const { return email_; }
    components::DVInput* passwordField() const { return password_; }
    components::DVInput* codeField() const { return code_; }
    components::DVInput* ssoEmailField() const { return ssoEmail_; }
    components::DVInput* tokenField() const { return token_; }
    components::DVButton* primaryButton(LoginState form) const;
    components::DVButton* signUpLink() const { return signUp_; }
    components::DVButton* forgotPasswordLink() const { return forgotPassword_; }
    components::DVButton* singleSignOnLink() const { return useSso_; }
    components::DVButton* tokenLink() const { return useToken_; }
    // "Login with a password", or "Cancel" while busy, of the sso and token forms.
    components::DVButton* backLink(LoginState form) const;
    components::DVButton* generateTokenLink() const { return generateToken_; }

    // What the primary button of the form shown does (Enter in any of its fields too).
    void submit();
    // "Login with a password" / "Cancel": back to the password form, ending any wait.
    void backToPassword();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildPasswordForm();
    QWidget* buildMfaForm();
    QWidget* buildSsoForm();
    QWidget* buildTokenForm();
    void retranslate(const i18n::Translations& texts);

    void setLoginState(LoginState state);
    void setBusy(bool busy);
    void setError(const QString& error);
    void switchTo(LoginState state);

    QCoro::Task<void> signInWithPassword();
    QCoro::Task<void> answerSecondFactor();
    QCoro::Task<void> signInWithSso();
    QCoro::Task<void> signInWithToken();
    // Shows what a sign-in step came to.
    void showOutcome(const providers::SignInOutcome& outcome);

    providers::AppContext& context_;
    providers::SignInFlows flows_;
    const ScreenLinks& links_;
    LoginState state_ = LoginState::password;
    bool busy_ = false;
    // The pending sign-in that waits for its second factor.
    std::string mfaId_;
    // Moved on by each single sign-on wait and by leaving its form: the wait under way ends.
    runtime::Epoch ssoRuns_{this};
    int ssoWaits_ = 0;
    runtime::Epoch lifetime_{this};

    QWidget* errorBox_;
    components::DVErrorText* error_;
    QStackedWidget* forms_;
    components::DVInput* email_ = nullptr;
    components::DVInput* password_ = nullptr;
    components::DVInput* code_ = nullptr;
    components::DVInput* ssoEmail_ = nullptr;
    components::DVInput* token_ = nullptr;
    components::DVButton* login_ = nullptr;
    components::DVButton* mfaOk_ = nullptr;
    components::DVButton* ssoLogin_ = nullptr;
    components::DVButton* tokenLogin_ = nullptr;
    components::DVButton* signUp_ = nullptr;
    components::DVButton* forgotPassword_ = nullptr;
    components::DVButton* useSso_ = nullptr;
    components::DVButton* useToken_ = nullptr;
    components::DVButton* ssoBack_ = nullptr;
    components::DVButton* tokenBack_ = nullptr;
    components::DVButton* generateToken_ = nullptr;
    QLabel* mfaText_ = nullptr;
    QLabel* ssoTitle_ = nullptr;
    QLabel* tokenTitle_ = nullptr;
};

}  // namespace drevik::screens
