#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace drevik::map {

// A caption on a pill beside its marker, placed from the marker box's left and bottom edges.
struct Label {
    double left = 0.0;
    double bottom = 0.0;
    QString text;

    // The pill's rectangle for a marker whose box is `box`; empty when there is no text.
    QRectF pillRect(const QRectF& box) const;
    // The pill with its shadow, for the item's bounds.
    QRectF paintedRect(const QRectF& box) const;
    void paint(QPainter& painter, const QRectF& box) const;

    static QFont font();
};

}  // namespace drevik::map
