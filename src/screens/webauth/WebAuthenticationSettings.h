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
class DVIconButton;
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

}  // namespace drevik::screens
