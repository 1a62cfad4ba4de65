#pragma once

#include <QString>

namespace drevik::screens::logs {

// One field of an exported CSV line. Route, service and user names come from outside, and a
// spreadsheet runs a cell that begins with "=", "+", "-" or "@" (or a tab or carriage return
// before one) as a formula: such a cell is written with a leading apostrophe, as spreadsheet
// guidance recommends, and quoted. A field holding a comma, a quote or a line break is quoted,
// its quotes doubled. Any other field is written as it is.
QString csvCell(const QString& value);

}  // namespace drevik::screens::logs
