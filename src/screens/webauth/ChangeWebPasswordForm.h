/*
 * Declares a form widget that takes the current password and a new one typed twice, and changes
 * the password through the application context. submit() validates and change() performs the
 * request, with setOnDone as the owner's signal of success.
 */
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "runtime/Epoch.h"

namespace drevik::providers {
class AppContext;
}
namespace drevik::components {
class DVButton;
class DVInput;
}  // namespace drevik::components

namespace drevik::screens {

// The "Change Password" form, for tests and the dialog.
class ChangeWebPasswordForm : public QWidget {
    Q_OBJECT
public:
    // The context must live as long as the form, which stores a reference to it.
    ChangeWebPasswordForm(providers::AppContext& context, QWidget* parent = nullptr);
    // The accessors hand out pointers to child widgets that the form owns, so callers must not
    // delete them.
    components::DVInput* current() const { return current_; }
    components::DVInput* newPassword() const { return new_; }
    components::DVInput* confirmation() const { return confirmation_; }
    components::DVButton* submitButton() const { return submit_; }
    components::DVButton* cancelButton() const { return cancel_; }
    // Setting a callback replaces the earlier one; it is called on success, just before the
    // overlay is closed.
    void setOnDone(std::function<void()> onDone) { onDone_ = std::move(onDone); }
    void clear();

private:
    void submit();
    // oldHash is the stored hash of the present password, whereas newPassword is the plain text
    // from the field.
    QCoro::Task<void> change(QString username, QString oldHash, QString newPassword);

    providers::AppContext& context_;
    components::DVInput* current_;
    components::DVInput* new_;
    components::DVInput* confirmation_;
    components::DVButton* submit_;
    components::DVButton* cancel_;
    std::function<void()> onDone_;
    runtime::Epoch epoch_{this};
};

}  // namespace drevik::screens
