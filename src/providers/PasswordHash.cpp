/*
 * Hashes the password alone, so equal passwords always give the same text.
 */
#include "providers/PasswordHash.h"

#include <QCryptographicHash>

namespace drevik::providers {

QString hashPassword(const QString& password) {
    return QString::fromLatin1(
        QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex());
}

}  // namespace drevik::providers
