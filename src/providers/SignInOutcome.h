#pragma once

#include <QString>

#include <string>

namespace drevik::providers {

// What one sign-in step came to, for the sign-in card to show.
struct SignInOutcome {
    enum class Kind {
        // Signed in, the user loaded and the access page current.
        signedIn,
        // The platform asks for a second factor: `mfaId` names the pending sign-in.
        needsCode,
        // Turned down: `text` is shown over the same form, its input kept.
        refused,
        // The sign-in cannot go on from here: the form's input goes, the password form comes
        // back with `text`.
        startOver,
        // Nothing to show: a wait that was given up, or one left for the user to cancel.
        nothing,
    };

    Kind kind = Kind::nothing;
    QString text;
    std::string mfaId;

    static SignInOutcome signedIn() { return {Kind::signedIn, {}, {}}; }
    static SignInOutcome needsCode(std::string id) { return {Kind::needsCode, {}, std::move(id)}; }
    static SignInOutcome refused(QString text) { return {Kind::refused, std::move(text), {}}; }
    static SignInOutcome startOver(QString text) { return {Kind::startOver, std::move(text), {}}; }
    static SignInOutcome nothing() { return {}; }
};

}  // namespace drevik::providers
