/*
 * Shows the world map with its route markers and turns pointer, wheel and pinch input into pans,
 * zooms and tap signals. The handlers move the map only through transformation_, whose changed
 * signal passes the new matrix to the map item and has the markers laid out again. The view itself
 * neither scrolls nor scales, so a scene position equals a viewport pixel. A press, its moves and
 * its release share pressed_ and dragging_, which settle whether the gesture pans or taps.
 */
#include "components/map/DVMap.h"

#include <QApplication>
#include <QGestureEvent>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QWheelEvent>
#include <cmath>

#include "components/map/CountryItem.h"
#include "components/map/DVMapMarker.h"
#include "components/map/MapColours.h"
#include "components/map/MapPointDisplay.h"
#include "components/map/SMapWorld.h"
#include "components/map/SimpleMap.h"
#include "components/map/WorldMap.h"

namespace drevik::map {

namespace {

// One wheel notch (120 eighths of a degree) zooms by this factor; smooth wheels in proportion.
constexpr double kZoomPerNotch = 1.2;

}  // namespace

DVMap::DVMap(QWidget* parent) : DVMap(SMapWorld::decoded(), parent) {}

// world_ is declared before the two members that read it here, so it is set first; the pointer
// must not be null.
DVMap::DVMap(std::shared_ptr<const WorldMap> map, QWidget* parent)
    : QGraphicsView(parent),
      world_(std::move(map)),
      attributes_(MapAttributes::of(*world_)),
      transformation_(QSizeF(world_->width, world_->height)) {
    auto* scene = new QGraphicsScene(this);
    // The items move on every zoom and pan step; a spatial index would be rebuilt each time.
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(scene);
    setBackgroundBrush(colours::kSea);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setOptimizationFlags(QGraphicsView::DontAdjustForAntialiasing);
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(false);
    // Only the pointer and touch move the map, and the route it draws is told in words beside
    // it: a Tab stop here would hold the keyboard on something a screen reader cannot name.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    viewport()->grabGesture(Qt::PinchGesture);

    // The map keeps its natural size in map units, the units of the transformation and of the
    // projection alike.
    map_ = new SimpleMap(world_, QSizeF(world_->width, world_->height));
    // The scene owns the items added to it, so map_ and markers_ are plain pointers that are not
    // deleted here.
    scene->addItem(map_);
    markers_ = new DVMapMarker(attributes_, world_->width, world_->height);
    markers_->setZValue(1);
    scene->addItem(markers_);

    connect(&transformation_, &MapTransformation::changed, this, &DVMap::onTransformationChanged);
    // This comes last because the slot uses both items. Map point (420, 225) lands at 420 * 4 -
    // 1680 = 0 and 225 * 4 - 900 = 0, the top-left pixel.
    transformation_.setScaleAndTranslation(kInitialScale, -kInitialTopLeft * kInitialScale);
}

DVMap::~DVMap() = default;

void DVMap::setNodes(std::vector<MapNode> nodes) {
    // New nodes leave the transformation as it is, so no signal would place them; they are laid
    // out with the current matrix at once.
    markers_->setNodes(std::move(nodes), transformation_.matrix());
}

const std::vector<MapNode>& DVMap::nodes() const {
    return markers_->nodes();
}

QPointF DVMap::viewportPosition(const LatLong& place) const {
    return transformation_.matrix().map(
        attributes_.latLongToPixels(place, world_->width, world_->height));
}

void DVMap::onTransformationChanged() {
    const QTransform matrix = transformation_.matrix();
    map_->setTransform(matrix);
    // The markers get the matrix as data, not as their own transform: the zoom moves them without
    // scaling them, and grouping follows the distance on screen.
    markers_->relayout(matrix);
}

void DVMap::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    // Scene coordinates are the viewport's pixels: the map item carries the zoom and pan.
    setSceneRect(QRectF(QPointF(0, 0), QSizeF(viewport()->size())));
    transformation_.setViewportSize(QSizeF(viewport()->size()));
}

void DVMap::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed_ = true;
    dragging_ = false;
    pressPosition_ = event->position().toPoint();
    lastDragPosition_ = pressPosition_;
    event->accept();
}

void DVMap::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) {
        event->ignore();
        return;
    }
    const QPoint position = event->position().toPoint();
    // Small jitter during a click must not pan. With a drag distance of 10, a press at x = 100 and
    // a move to 106 do nothing; a move to 112 starts the drag and pans by the full 12, since
    // lastDragPosition_ is still the press.
    if (!dragging_ &&
        (position - pressPosition_).manhattanLength() >= QApplication::startDragDistance()) {
        dragging_ = true;
        viewport()->setCursor(Qt::ClosedHandCursor);
    }
    if (dragging_) {
        transformation_.panBy(QPointF(position - lastDragPosition_));
        lastDragPosition_ = position;
    }
    event->accept();
}

void DVMap::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed_ = false;
    if (dragging_) {
        dragging_ = false;
        viewport()->unsetCursor();
    } else {
        tapAt(event->position().toPoint());
    }
    event->accept();
}

void DVMap::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click is two taps, not a zoom.
    mousePressEvent(event);
}

void DVMap::wheelEvent(QWheelEvent* event) {
    // A delta of 120 gives one notch and a factor of 1.2; -240 gives 1.2 to the power -2, about
    // 0.69. Devices that report only pixels fall through to the next step, where 120 pixels count
    // as a notch.
    double notches = event->angleDelta().y() / 120.0;
    if (notches == 0.0) {
        notches = event->pixelDelta().y() / 120.0;
    }
    if (notches != 0.0) {
        transformation_.zoomAbout(event->position(), std::pow(kZoomPerNotch, notches));
    }
    event->accept();
}

bool DVMap::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::Gesture:
            return pinch(static_cast<QGestureEvent*>(event));
        case QEvent::NativeGesture:
            return nativeGesture(static_cast<QNativeGestureEvent*>(event));
        default:
            return QGraphicsView::viewportEvent(event);
    }
}

bool DVMap::pinch(QGestureEvent* event) {
    auto* gesture = static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture));
    if (gesture == nullptr) {
        return QGraphicsView::viewportEvent(event);
    }
    if (gesture->changeFlags() & QPinchGesture::ScaleFactorChanged) {
        const QPointF centre = viewport()->mapFromGlobal(gesture->centerPoint());
        // The factor is relative to the previous step of the pinch, so applying it at each change
        // adds up to the whole gesture.
        transformation_.zoomAbout(centre, gesture->scaleFactor());
    }
    event->accept(gesture);
    return true;
}

bool DVMap::nativeGesture(QNativeGestureEvent* event) {
    if (event->gestureType() == Qt::ZoomNativeGesture) {
        // The value is an increment: 0.05 enlarges by 1.05, -0.05 shrinks to 0.95.
        transformation_.zoomAbout(event->position(), 1.0 + event->value());
    }
    event->accept();
    return true;
}

void DVMap::tapAt(QPoint position) {
    // items() lists the topmost item first, so the first marker or country found decides. Items of
    // other types are skipped, and a tap that meets neither kind emits nothing.
    for (auto* item : items(position)) {
        if (auto* marker = qgraphicsitem_cast<MapPointDisplay*>(item)) {
            if (marker->isGroup()) {
                emit groupTapped(marker->ids());
            } else {
                emit pointTapped(marker->point()->node.id);
            }
            // Leave right after the signal: a slot that calls setNodes has the marker displays
            // deleted, so marker and the rest of the list must not be used again.
            return;
        }
        if (auto* country = qgraphicsitem_cast<CountryItem*>(item)) {
            emit countryTapped(country->code(), country->name(),
                               map_->mapFromScene(mapToScene(position)));
            return;
        }
    }
}

}  // namespace drevik::map
