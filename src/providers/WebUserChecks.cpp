/*
 * Both functions walk a fixed ladder of tests and return at the first one that fails, so the order
 * of the tests decides which problem is reported when several apply. They judge only the arguments
 * they are given, so the answer is as fresh as the caller's user list or stored hash.
 */
#include "providers/WebUserChecks.h"

#include "providers/PasswordHash.h"

namespace drevik::providers {

std::optional<NewUserProblem> checkNewUser(const QString& username, const QString& password,
                                           const QString& confirmation,
                                           const std::vector<models::WebAuthCredentials>& users) {
    const QString name = username.trimmed();
    if (name.isEmpty()) {
        return NewUserProblem::noUsername;
    }
    if (password.isEmpty()) {
        return NewUserProblem::noPassword;
    }
    // Tested before the length, so two different short entries report mismatch rather than
    // tooShort.
    if (confirmation != password) {
        return NewUserProblem::mismatch;
    }
    if (password.size() < kWebPasswordMinimumLength) {
        return NewUserProblem::tooShort;
    }
    // Only the new name was trimmed; listed names are compared as they stand. With "Admin" in the
    // list, " admin " gives exists.
    for (const auto& user : users) {
        if (QString::fromStdString(user.username).compare(name, Qt::CaseInsensitive) == 0) {
            return NewUserProblem::exists;
        }
    }
    return std::nullopt;
}

std::optional<PasswordChangeProblem> checkPasswordChange(const QString& current,
                                                         const QString& newPassword,
                                                         const QString& confirmation,
                                                         const std::optional<QString>& storedHash) {
    if (current.isEmpty()) {
        return PasswordChangeProblem::noCurrent;
    }
    if (newPassword.isEmpty()) {
        return PasswordChangeProblem::noNew;
    }
    if (confirmation != newPassword) {
        return PasswordChangeProblem::mismatch;
    }
    if (newPassword.size() < kWebPasswordMinimumLength) {
        return PasswordChangeProblem::tooShort;
    }
    if (newPassword == current) {
        return PasswordChangeProblem::unchanged;
    }
    // The missing hash is tested first, which keeps the dereference valid. The letter case of the
    // stored hash makes no difference.
    if (!storedHash || storedHash->compare(hashPassword(current), Qt::CaseInsensitive) != 0) {
        return PasswordChangeProblem::currentIncorrect;
    }
    return std::nullopt;
}

}  // namespace drevik::providers
