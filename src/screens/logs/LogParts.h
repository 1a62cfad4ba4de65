#pragma once

#include <QFrame>
#include <QLabel>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "components/kit/MaterialIcon.h"
#include "exchange/CsvFile.h"

class QHBoxLayout;

namespace drevik::providers {
class AppContext;
}

namespace drevik::screens::logs {

// The light grey band with a bottom border above each log table. Its controls sit in a leading
// row on the left and a trailing row on the right; in a bar too narrow for both, the trailing row
// moves to a line of its own below.
class LogToolBar : public QFrame {
    Q_OBJECT
public:
    explicit LogToolBar(QWidget* parent = nullptr);
    QHBoxLayout* row() const { return row_; }
    QHBoxLayout* trailing();
    void setMargins(const QMargins& margins);

private:
    QLayout* parts_;
    QHBoxLayout* row_;
    QWidget* trailingPart_;
    QHBoxLayout* trailing_;
};

QLabel* iconLabel(components::MaterialIcon icon, int size, QColor colour,
                  QWidget* parent = nullptr);
QLabel* textLabel(const QString& text, int pixelSize, QColor colour, bool bold = false,
                  QWidget* parent = nullptr);
QFrame* verticalSeparator(QWidget* parent = nullptr);

// A centred column: an icon, a title, optional grey lines, and an optional button.
struct StateView {
    QWidget* widget = nullptr;
    QLabel* title = nullptr;
    QLabel* detail = nullptr;
    QLabel* note = nullptr;
};
StateView makeStateView(components::MaterialIcon icon, QColor iconColour, QWidget* retryButton,
                        QWidget* parent = nullptr);

// Every row of a log table's model (one with csvHeader() and csvRow(i)) as CSV, as above.
template <typename TableModel>
std::optional<QString> writeTableCsv(const QString& path, const TableModel& model) {
    QList<QStringList> rows;
    rows.reserve(model.rowCount());
    for (int i = 0; i < model.rowCount(); ++i) {
        rows.append(model.csvRow(i));
    }
    return exchange::writeCsv(path, model.csvHeader(), rows);
}

// Asks where to save a CSV file (suggesting `fileName`), writes it with `write` and says in the
// window's bar where it went, or why it could not be written.
void saveCsvAs(QWidget* parent, providers::AppContext& context, const QString& fileName,
               const std::function<std::optional<QString>(const QString&)>& write);

}  // namespace drevik::screens::logs
