#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace drevik::exchange {

// The kinds of secret and personal values a fault report leaves out.
enum class RedactedKind {
    token,
    password,
    hash,
    email,
    userName,
    ipv4,
    ipv6,
    mac,
    homeDirectory,
};
inline constexpr std::size_t kRedactedKindCount = 9;

struct Redaction {
    QString text;
    std::array<int, kRedactedKindCount> counts{};

    int count(RedactedKind kind) const { return counts[std::size_t(kind)]; }
    int total() const;
    // "Redacted values: 2 tokens, 1 password, ..." naming every kind, also those with none.
    QString summary() const;
};

// What identifies this user beyond the patterns: their names (the system account, the signed-in
// user) and their home directory.
struct RedactionContext {
    QStringList userNames;
    QString homeDirectory;

    // The running user's account name and home directory, and `extraNames`.
    static RedactionContext ofThisUser(const QStringList& extraNames = {});
};

// Replaces every token, password, hash, e-mail address, user name, IPv4 and IPv6 address (all but
// loopback and "any address"), MAC address and the home directory by a marker naming its kind,
// and counts them. A secret found by its key loses its whole value: a quoted value up to its
// closing quote (escapes honoured), an unquoted one to the end of its field (a JSON literal, a
// query parameter) or else of its line. Values the log already masked stay as they are.
Redaction redact(const QString& text, const RedactionContext& context);

}  // namespace drevik::exchange
