/*
 * Computes the six-digit code that a secret gives at a point in time. currentTotpCode supplies the
 * clock, totpCode hashes the time step with the key, and base32Decode turns the secret's text into
 * that key. Nothing is kept between calls, so equal arguments give equal codes.
 */
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QString>

namespace drevik::simtest {

// An authenticator of the test's own (RFC 6238: HMAC-SHA-1, 30 s, 6 digits), so that the code
// the service checks is computed independently of the service's code.
inline QByteArray base32Decode(const QString& text) {
    const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    QByteArray out;
    quint32 buffer = 0;
    int bits = 0;
    for (const QChar c : text) {
        buffer = (buffer << 5) | static_cast<quint32>(alphabet.indexOf(c.toUpper()));
        bits += 5;
        // Expects unpadded base32. "MY" is 12 and 24: 12 * 32 + 24 = 408 in ten bits, and 408 >> 2
        // gives the byte 102, 'f'; the two bits left are dropped.
        if (bits >= 8) {
            bits -= 8;
            out.append(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    return out;
}

inline QString totpCode(const QString& base32Secret, qint64 unixSeconds) {
    const quint64 step = static_cast<quint64>(unixSeconds) / 30;
    QByteArray counter;
    for (int shift = 56; shift >= 0; shift -= 8) {
        counter.append(static_cast<char>((step >> shift) & 0xff));
    }
    const QByteArray mac = QMessageAuthenticationCode::hash(counter, base32Decode(base32Secret),
                                                            QCryptographicHash::Sha1);
    // The offset is at most 15, so the four bytes end at index 18 at the latest, inside the
    // 20-byte MAC.
    const int offset = mac.back() & 0xf;
    const quint32 value = ((mac[offset] & 0x7fu) << 24) | ((mac[offset + 1] & 0xffu) << 16) |
                          ((mac[offset + 2] & 0xffu) << 8) | (mac[offset + 3] & 0xffu);
    return QString::number(value % 1000000).rightJustified(6, '0');
}

inline QString currentTotpCode(const QString& base32Secret) {
    return totpCode(base32Secret, QDateTime::currentSecsSinceEpoch());
}

}  // namespace drevik::simtest
