#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QTableView>
#include <QVariant>

#include <functional>
#include <optional>

#include "components/kit/MaterialIcon.h"

namespace drevik::screens::logs {

// One line of a log table's cell: the text and how it is drawn.
struct CellLine {
    QString text;
    bool bold = false;
    bool italic = false;
    bool mono = false;
    bool small = false;
    QColor colour;  // invalid: the table's text colour
    std::optional<components::MaterialIcon> icon{};
    QColor iconColour;
};

// A rounded tag: an icon and a label in one colour, on that colour at 10 %, bordered at 30 %.
struct CellTag {
    QString text;
    components::MaterialIcon icon;
    QColor colour;
};

// The roles a log table's model answers besides the plain text (which screen readers read).
namespace roles {
inline constexpr int lines = Qt::UserRole + 10;   // QList<CellLine>
inline constexpr int tag = Qt::UserRole + 11;     // CellTag
inline constexpr int button = Qt::UserRole + 12;  // components::MaterialIcon as int
}  // namespace roles

// The table of a log screen: a grey header, rows of a fixed height, scrolling both ways. A click
// on a cell with a button, or Enter or Space on it, reports the row.
class LogTableView : public QTableView {
    Q_OBJECT
public:
    explicit LogTableView(int rowHeight, QWidget* parent = nullptr);
    void setOnButton(std::function<void(int row)> onButton) { onButton_ = std::move(onButton); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void(int row)> onButton_;
};

}  // namespace drevik::screens::logs

Q_DECLARE_METATYPE(drevik::screens::logs::CellLine)
Q_DECLARE_METATYPE(drevik::screens::logs::CellTag)
