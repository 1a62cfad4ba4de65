#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

class QPainter;

namespace drevik::map {

// A filled circle with an optional caption centred on it in white.
struct Circle {
    double radius = 0.0;
    double fontSize = 0.0;
    QString text;
    QColor colour;

    void paint(QPainter& painter, QPointF centre) const;
};

}  // namespace drevik::map
