#pragma once

#include <QString>

namespace drevik::providers {

// SHA-256 over the UTF-8 bytes of the password, as 64 lower-case hexadecimal digits. The local
// web interface's user list stores and compares this form.
QString hashPassword(const QString& password);

}  // namespace drevik::providers
