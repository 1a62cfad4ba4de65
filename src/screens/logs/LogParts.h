#pragma once

#include <QFrame>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "components/kit/MaterialIcon.h"

class QHBoxLayout;

namespace drevik::screens::logs {

// The light grey band with a bottom border above each log table.
class LogToolBar : public QFrame {
    Q_OBJECT
public:
    explicit LogToolBar(QWidget* parent = nullptr);
    QHBoxLayout* row() const { return row_; }

private:
    QHBoxLayout* row_;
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

// Writes `rows` as CSV (UTF-8, a header row, quotes where needed) through a QSaveFile, so a
// failed write leaves any earlier file as it was. The reason when it fails.
std::optional<QString> writeCsv(const QString& path, const QStringList& header,
                                const QList<QStringList>& rows);

}  // namespace drevik::screens::logs
