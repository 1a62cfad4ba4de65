/*
 * Turns base32 text into key bytes, then computes and checks the codes for a given time.
 * decodeBase32 yields the key that code and verify take, and verify works by calling code for
 * neighbouring steps. Nothing is kept between calls; the caller supplies the clock.
 */
#include "sim/account/Totp.h"

#include <QMessageAuthenticationCode>

namespace drevik::sim {

std::optional<QByteArray> Totp::decodeBase32(const QString& text) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    QByteArray out;
    quint32 buffer = 0;
    int bits = 0;
    for (const QChar c : text) {
        if (c == '=' || c.isSpace() || c == '-') {
            continue;
        }
        const char upper = static_cast<char>(c.toUpper().toLatin1());
        const char* position = std::char_traits<char>::find(kAlphabet, 32, upper);
        if (upper == 0 || position == nullptr) {
            return std::nullopt;
        }
        // Five bits enter per character, and a byte leaves once eight are waiting: "MZ" is 12 and
        // 25, bits 01100 11001, which gives 0x66. Bits left at the end are dropped.
        buffer = (buffer << 5) | static_cast<quint32>(position - kAlphabet);
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            out.append(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    return out;
}

QString Totp::code(const QByteArray& key, qint64 unixSeconds) {
    const quint64 counter = static_cast<quint64>(unixSeconds / kStepSeconds);
    QByteArray message(8, '\0');
    for (int i = 7; i >= 0; --i) {
        message[i] = static_cast<char>((counter >> ((7 - i) * 8)) & 0xff);
    }
    const QByteArray mac = QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha1);
    // The offset is 0 to 15, so the four bytes read end at index 18 at most, inside the 20-byte
    // SHA-1 result.
    const int offset = mac[mac.size() - 1] & 0x0f;
    const quint32 binary = (static_cast<quint32>(mac[offset] & 0x7f) << 24) |
                           (static_cast<quint32>(mac[offset + 1] & 0xff) << 16) |
                           (static_cast<quint32>(mac[offset + 2] & 0xff) << 8) |
                           static_cast<quint32>(mac[offset + 3] & 0xff);
    return QString::number(binary % 1'000'000).rightJustified(kDigits, '0');
}

bool Totp::verify(const QByteArray& key, const QString& code, qint64 unixSeconds) {
    const QString typed = code.trimmed();
    if (typed.size() != kDigits) {
        return false;
    }
    // At second 59 the times tried are 59, 29 and 89: steps 1, 0 and 2.
    for (const int step : {0, -1, 1}) {
        if (Totp::code(key, unixSeconds + step * kStepSeconds) == typed) {
            return true;
        }
    }
    return false;
}

}  // namespace drevik::sim
