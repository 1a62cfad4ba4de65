#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace drevik::sim {

// Time-based one-time passwords as RFC 6238 defines them with the common parameters: HMAC-SHA-1,
// 30-second steps from the Unix epoch, 6 digits. Any authenticator app or oathtool agrees.
class Totp {
public:
    static constexpr int kStepSeconds = 30;
    static constexpr int kDigits = 6;

    // RFC 4648 base32 (upper or lower case, '=' padding and blanks ignored); nothing when the
    // text holds other characters.
    static std::optional<QByteArray> decodeBase32(const QString& text);
    static QString code(const QByteArray& key, qint64 unixSeconds);
    // Accepts the code of the current step and of the steps just before and after it, so that a
    // code typed near the end of its step, or a slightly wrong clock, still works.
    static bool verify(const QByteArray& key, const QString& code, qint64 unixSeconds);
};

}  // namespace drevik::sim
