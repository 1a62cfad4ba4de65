/*
 * Fills a circle without an outline and, when there is text, centres it in the circle's bounding
 * square. The painter's state is saved and restored, so the caller's pen, brush and font survive
 * the call.
 */
#include "components/map/MarkerCircle.h"

#include <QFont>
#include <QPainter>

namespace drevik::map {

void Circle::paint(QPainter& painter, QPointF centre) const {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
    if (!text.isEmpty()) {
        QFont font(QStringLiteral("Manrope"));
        font.setPixelSize(qRound(fontSize));
        painter.setFont(font);
        painter.setPen(Qt::white);
        const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    painter.restore();
}

}  // namespace drevik::map
