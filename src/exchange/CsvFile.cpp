/*
 * Builds CSV text cell by cell and row by row in memory, then hands the finished bytes to
 * saveWhole.
 */
#include "exchange/CsvFile.h"

#include "exchange/SavedFile.h"

namespace drevik::exchange {

QString csvCell(const QString& value) {
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    // Only the first character decides, so a negative number counts too: -5 is written as "'-5"
    // with its quotes.
    const bool formula = !value.isEmpty() && kFormulaStarts.contains(value.front());
    if (!formula && !value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') &&
        !value.contains(u'\r')) {
        return value;
    }
    QString quoted = formula ? u'\'' + value : value;
    // Doubling comes before the outer quotes are added, or those would be doubled as well. A cell
    // a"b ends up as "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QByteArray csvText(const QStringList& header, const QList<QStringList>& rows) {
    QByteArray text;
    auto addRow = [&text](const QStringList& fields) {
        QStringList quoted;
        quoted.reserve(fields.size());
        for (const QString& field : fields) {
            quoted.append(csvCell(field));
        }
        text += (quoted.join(u',') + QStringLiteral("\r\n")).toUtf8();
    };
    addRow(header);
    for (const QStringList& row : rows) {
        addRow(row);
    }
    return text;
}

std::optional<QString> writeCsv(const QString& path, const QStringList& header,
                                const QList<QStringList>& rows) {
    return saveWhole(path, csvText(header, rows));
}

}  // namespace drevik::exchange
