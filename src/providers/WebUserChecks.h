#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "models/WebAuthCredentials.h"

namespace drevik::providers {

inline constexpr int kWebPasswordMinimumLength = 12;

// Why a new web user cannot be added, in the order the form checks.
enum class NewUserProblem { noUsername, noPassword, mismatch, tooShort, exists };

// The first problem of the form, or nothing when the user may be added. The name is trimmed;
// names differing only in letter case are the same user.
std::optional<NewUserProblem> checkNewUser(const QString& username, const QString& password,
                                           const QString& confirmation,
                                           const std::vector<models::WebAuthCredentials>& users);

// Why a password cannot be changed, in the order the form checks.
enum class PasswordChangeProblem {
    noCurrent,
    noNew,
    mismatch,
    tooShort,
    unchanged,
    currentIncorrect,
};

// `storedHash` is the signed-in user's stored hash; without one (the user is not in the list)
// the current password cannot be confirmed and counts as incorrect.
std::optional<PasswordChangeProblem> checkPasswordChange(const QString& current,
                                                         const QString& newPassword,
                                                         const QString& confirmation,
                                                         const std::optional<QString>& storedHash);

}  // namespace drevik::providers
