/*
 * Declares a form widget that collects a name, a password with its repetition and an admin flag,
 * then adds the user through the application context. Input flows from submit() to add(), and the
 * owner learns of success through the callback given to setOnDone.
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
class DVCheckbox;
class DVInput;
}  // namespace drevik::components

namespace drevik::screens {

// The "Add New User" form, for tests and the dialog.
class AddWebUserForm : public QWidget {
    Q_OBJECT
public:
    // The context is kept by reference and has to outlive the form.
    AddWebUserForm(providers::AppContext& context, QWidget* parent = nullptr);
    components::DVInput* username() const { return username_; }
    components::DVInput* password() const { return password_; }
    components::DVInput* confirmation() const { return confirmation_; }
    components::DVCheckbox* admin() const { return admin_; }
    components::DVButton* submitButton() const { return submit_; }
    components::DVButton* cancelButton() const { return cancel_; }
    // The callback runs after a successful add, before the overlay closes; it may be left unset,
    // and cancelling doesn't call it.
    void setOnDone(std::function<void()> onDone) { onDone_ = std::move(onDone); }
    void clear();

private:
    void submit();
    QCoro::Task<void> add(QString name, QString password, bool isAdmin);

    providers::AppContext& context_;
    // These pointers have no initial value; the constructor sets them all.
    components::DVInput* username_;
    components::DVInput* password_;
    components::DVInput* confirmation_;
    components::DVCheckbox* admin_;
    components::DVButton* submit_;
    components::DVButton* cancel_;
    std::function<void()> onDone_;
    // Supplies the ticket that wraps the awaited request in add().
    runtime::Epoch epoch_{this};
};

}  // namespace drevik::screens
