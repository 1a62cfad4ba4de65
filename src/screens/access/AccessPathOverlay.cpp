/*
 * Projects the stored coordinates to viewport positions anew in each paint, so a change of the
 * map's transformation needs no more than a repaint, while an event filter on the viewport keeps
 * this widget at the viewport's size.
 */
#include "screens/access/AccessPathOverlay.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include "components/kit/KitColours.h"
#include "components/map/DVMap.h"

namespace drevik::screens {

AccessPathOverlay::AccessPathOverlay(map::DVMap& map) : QWidget(map.viewport()), map_(map) {
    setObjectName(QStringLiteral("accessPath"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(map.viewport()->rect());
    map.viewport()->installEventFilter(this);
    connect(&map.transformation(), &map::MapTransformation::changed, this,
            qOverload<>(&QWidget::update));
}

void AccessPathOverlay::setPath(std::vector<map::LatLong> path) {
    if (path == path_) {
        return;
    }
    path_ = std::move(path);
    update();
}

bool AccessPathOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == map_.viewport() && event->type() == QEvent::Resize) {
        // Qt does not resize a child along with its parent, so the new size is copied by hand.
        setGeometry(map_.viewport()->rect());
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

void AccessPathOverlay::paintEvent(QPaintEvent*) {
    // One point makes no line, and an empty path has to stop here before front() is called on it.
    if (path_.size() < 2) {
        return;
    }
    QPainterPath line;
    line.moveTo(map_.viewportPosition(path_.front()));
    for (std::size_t i = 1; i < path_.size(); ++i) {
        line.lineTo(map_.viewportPosition(path_[i]));
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pale halo under the line keeps it readable over both land and sea.
    painter.setPen(QPen(components::colours::withAlpha(components::colours::white, 190), 5,
                        Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(line);
    painter.setPen(
        QPen(components::colours::gradientBlue, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The 2.5 wide stroke over the 5 wide halo leaves a rim of 1.25 on each side.
    painter.drawPath(line);
}

}  // namespace drevik::screens
