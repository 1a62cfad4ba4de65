#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace drevik::exchange {

// One field of an exported CSV line. Route, service and user names come from outside, and a
// spreadsheet runs a cell that begins with "=", "+", "-" or "@" (or a tab or carriage return
// before one) as a formula: such a cell is written with a leading apostrophe, as spreadsheet
// guidance recommends, and quoted. A field holding a comma, a quote or a line break is quoted,
// its quotes doubled. Any other field is written as it is.
QString csvCell(const QString& value);

// A header row and `rows`, each field as csvCell writes it, lines ending in CR LF, in UTF-8.
QByteArray csvText(const QStringList& header, const QList<QStringList>& rows);

// Writes csvText to `path` whole or not at all (saveWhole); the reason when it fails.
std::optional<QString> writeCsv(const QString& path, const QStringList& header,
                                const QList<QStringList>& rows);

}  // namespace drevik::exchange
