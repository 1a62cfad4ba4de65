/*
 * Checks the form validation for adding a web user and for changing a password. Both functions
 * return the first problem they find, or an empty optional when the input is acceptable. Most rows
 * break several rules at once, so the expected value shows which check runs earlier.
 */
#include <gtest/gtest.h>

#include "providers/PasswordHash.h"
#include "providers/WebUserChecks.h"

using namespace drevik::providers;

namespace {

TEST(WebUserChecks, AddingAUserChecksInOrderAndStopsAtTheFirstProblem) {
    // Mixed case on purpose: "carol" has to collide with "Carol", and " ADMIN " with "admin", so
    // names are compared trimmed and without regard to case.
    const std::vector<drevik::models::WebAuthCredentials> users = {{"admin", "x", true},
                                                                   {"Carol", "y", false}};
    // The shortest length accepted; the eleven characters of "abcdefghijk" are still too short.
    // The row with outer spaces also has exactly twelve, so trimming it would leave ten and fail.
    const QString twelve = "abcdefghijkl";
    struct Case {
        QString name, password, confirmation;
        std::optional<NewUserProblem> expected;
    };
    const std::vector<Case> cases = {
        // Each check wins over every later one.
        {"   ", "", "x", NewUserProblem::noUsername},
        {"dave", "", "x", NewUserProblem::noPassword},
        {"carol", "short", "other", NewUserProblem::mismatch},
        {"carol", "abcdefghijk", "abcdefghijk", NewUserProblem::tooShort},
        {"carol", twelve, twelve, NewUserProblem::exists},
        {" ADMIN ", twelve, twelve, NewUserProblem::exists},
        {"dave", twelve, twelve, std::nullopt},
        // The password is taken as typed: spaces count.
        {"dave", " bcdefghijk ", " bcdefghijk ", std::nullopt},
        {"dave", twelve + " ", twelve, NewUserProblem::mismatch},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkNewUser(c.name, c.password, c.confirmation, users), c.expected)
            << c.name.toStdString() << " / " << c.password.toStdString();
    }
}

TEST(WebUserChecks, ChangingThePasswordChecksInOrderAndStopsAtTheFirstProblem) {
    // Long enough to pass the length check, so reusing it as the new password gets as far as the
    // unchanged problem.
    const QString current = "old-password-1";
    const QString stored = hashPassword(current);
    const QString fresh = "new-password-12";
    struct Case {
        QString current, fresh, confirmation;
        // The hash of the current password, not its text; empty when the user has no entry.
        std::optional<QString> stored;
        std::optional<PasswordChangeProblem> expected;
    };
    // A wrong current password is reported only after the new one has passed the empty, mismatch
    // and length checks. The upper-case row shows that the case of the stored hex digits does not
    // matter.
    const std::vector<Case> cases = {
        {"", "", "x", stored, PasswordChangeProblem::noCurrent},
        {"wrong", "", "x", stored, PasswordChangeProblem::noNew},
        {"wrong", "short", "other", stored, PasswordChangeProblem::mismatch},
        {"wrong", "abcdefghijk", "abcdefghijk", stored, PasswordChangeProblem::tooShort},
        {current, current, current, stored, PasswordChangeProblem::unchanged},
        {"wrong-password", fresh, fresh, stored, PasswordChangeProblem::currentIncorrect},
        // Without a stored entry the current password cannot be confirmed.
        {current, fresh, fresh, std::nullopt, PasswordChangeProblem::currentIncorrect},
        {current, fresh, fresh, stored, std::nullopt},
        {current, fresh, fresh, stored.toUpper(), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkPasswordChange(c.current, c.fresh, c.confirmation, c.stored), c.expected)
            << c.current.toStdString() << " / " << c.fresh.toStdString();
    }
}

}  // namespace
