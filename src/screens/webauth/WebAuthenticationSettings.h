#pragma once

#include <QWidget>

#include <vector>

#include "runtime/Epoch.h"

class QGridLayout;
class QLabel;

namespace drevik::providers {
class AppContext;
class WebAuthenticationProvider;
}  // namespace drevik::providers
namespace drevik::components {
class DVButton;
class DVCheckbox;
class DVIconButton;
class DVInput;
class ModalOverlay;
}  // namespace drevik::components

namespace drevik::screens {

// A short notice floating at the bottom of the window that holds `view`, for 2 seconds; a new
// one replaces the one showing.
QLabel* showWebAuthNotice(QWidget* view, const QString& text);

// The local web users: the signed-in user's card with the password change, and for an
// administrator the user table with copy, delete and "Add New User".
class WebAuthenticationSettings : public QWidget {
    Q_OBJECT
public:
    explicit WebAuthenticationSettings(providers::AppContext& context, QWidget* parent = nullptr);

    QLabel* currentUserName() const { return currentName_; }
    QLabel* currentRole() const { return currentRole_; }
    components::DVButton* changePasswordButton() const { return changePassword_; }
    // None for a user who is not an administrator.
    QWidget* userManagement() const { return management_; }
    components::DVButton* addUserButton() const { return addUser_; }
    // The row's controls by user name: its copy and delete buttons (no delete for "You").
    components::DVIconButton* copyButtonOf(const QString& username) const;
    components::DVIconButton* deleteButtonOf(const QString& username) const;
    bool isLoaded() const { return loaded_; }

    // The dialogs this one opens.
    components::ModalOverlay* openAddUser();
    components::ModalOverlay* openChangePassword();
    components::ModalOverlay* confirmDelete(const QString& username);

private:
    QCoro::Task<void> load();
    void redraw();
    void copyUsername(const QString& username);
    providers::WebAuthenticationProvider& web() const;

    providers::AppContext& context_;
    QLabel* currentName_;
    QLabel* currentRole_;
    components::DVIconButton* copyCurrent_;
    components::DVButton* changePassword_;
    QWidget* management_;
    components::DVButton* addUser_;
    QGridLayout* table_;
    std::vector<QWidget*> rows_;
    bool loaded_ = false;
    runtime::Epoch epoch_{this};
};

// The dialog over the window that holds `view`.
components::ModalOverlay* showAuthenticationSettingsDialog(QWidget* view,
                                                           providers::AppContext& context);

// The "Add New User" and "Change Password" forms, for tests and the dialog.
class AddWebUserForm : public QWidget {
    Q_OBJECT
public:
    AddWebUserForm(providers::AppContext& context, QWidget* parent = nullptr);
    components::DVInput* username() const { return username_; }
    components::DVInput* password() const { return password_; }
    components::DVInput* confirmation() const { return confirmation_; }
    components::DVCheckbox* admin() const { return admin_; }
    components::DVButton* submitButton() const { return submit_; }
    components::DVButton* cancelButton() const { return cancel_; }
    void setOnDone(std::function<void()> onDone) { onDone_ = std::move(onDone); }
    void clear();

private:
    void submit();
    QCoro::Task<void> add(QString name, QString password, bool isAdmin);

    providers::AppContext& context_;
    components::DVInput* username_;
    components::DVInput* password_;
    components::DVInput* confirmation_;
    components::DVCheckbox* admin_;
    components::DVButton* submit_;
    components::DVButton* cancel_;
    std::function<void()> onDone_;
    runtime::Epoch epoch_{this};
};

class ChangeWebPasswordForm : public QWidget {
    Q_OBJECT
public:
    ChangeWebPasswordForm(providers::AppContext& context, QWidget* parent = nullptr);
    components::DVInput* current() const { return current_; }
    components::DVInput* newPassword() const { return new_; }
    components::DVInput* confirmation() const { return confirmation_; }
    components::DVButton* submitButton() const { return submit_; }
    components::DVButton* cancelButton() const { return cancel_; }
    void setOnDone(std::function<void()> onDone) { onDone_ = std::move(onDone); }
    void clear();

private:
    void submit();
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
