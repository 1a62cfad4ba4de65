#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace drevik::exchange {

// Writes `bytes` to `path` whole or not at all: through a file beside it that replaces the old
// one only once everything is written, so a full disk or a killed process leaves any earlier file
// as it was. The reason when it could not.
std::optional<QString> saveWhole(const QString& path, const QByteArray& bytes);

}  // namespace drevik::exchange
