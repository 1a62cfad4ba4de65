/*
 * Escapes one text for a line of a CSV file.
 */
#include "screens/logs/CsvCell.h"

namespace drevik::screens::logs {

QString csvCell(const QString& value) {
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    const bool formula = !value.isEmpty() && kFormulaStarts.contains(value.front());
    if (!formula && !value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') &&
        !value.contains(u'\r')) {
        return value;
    }
    // The apostrophe goes in first, then quotes are doubled and the whole is wrapped: =a"b becomes
    // "'=a""b".
    QString quoted = formula ? u'\'' + value : value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

}  // namespace drevik::screens::logs
