#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

#include "components/kit/DVColumnWidth.h"

namespace drevik::components {

// One cell of a DVDataTable (or one column header): a value shown by its text form, or a control
// made by the given function. A control given with the text it reads as (what it sorts by and
// what a screen reader hears of a row not yet in view) is made only when its row comes into view,
// so a long table costs the rows on screen. One given without is made with the table, to read
// the text it shows (see widgetText); a button or an icon sorts as an empty text.
class DVTableCell {
public:
    using WidgetMaker = std::function<QWidget*()>;

    DVTableCell() = default;
    DVTableCell(QVariant value) : value_(std::move(value)) {}
    DVTableCell(const QString& text) : value_(text) {}
    DVTableCell(const char* text) : value_(QString::fromUtf8(text)) {}
    DVTableCell(int number) : value_(number) {}
    DVTableCell(double number) : value_(number) {}

    static DVTableCell widget(WidgetMaker make) {
        DVTableCell cell;
        cell.make_ = std::move(make);
        return cell;
    }
    static DVTableCell widget(WidgetMaker make, QString text) {
        DVTableCell cell = widget(std::move(make));
        cell.text_ = std::move(text);
        return cell;
    }

    bool isWidget() const { return make_ != nullptr; }
    // The text a control was given to read as, if it was.
    const std::optional<QString>& text() const { return text_; }
    const QVariant& value() const { return value_; }
    QWidget* makeWidget() const { return make_ ? make_() : nullptr; }

    // The text form of a value cell.
    QString valueText() const { return value_.toString(); }

private:
    QVariant value_;
    WidgetMaker make_;
    std::optional<QString> text_;
};

}  // namespace drevik::components
