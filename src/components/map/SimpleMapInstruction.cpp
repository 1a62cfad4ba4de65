/*
 * Replays a country's drawing steps into a painter path. Step coordinates are relative to the
 * map's size, so x = 0.5 on a map 1000 wide lands at 500.
 */
#include "components/map/SimpleMapInstruction.h"

namespace drevik::map {

QPainterPath SimpleMapInstruction::path(double width, double height) const {
    QPainterPath outline;
    outline.setFillRule(Qt::OddEvenFill);
    for (const auto& step : instructions) {
        const QPointF point(step.x * width, step.y * height);
        switch (step.kind) {
            case MapInstruction::Kind::MoveTo:
                outline.moveTo(point);
                break;
            case MapInstruction::Kind::LineTo:
                outline.lineTo(point);
                break;
            case MapInstruction::Kind::Close:
                outline.closeSubpath();
                break;
        }
    }
    return outline;
}

}  // namespace drevik::map
