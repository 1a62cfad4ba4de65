/*
 * Times how long a changed route takes to show in its table row, and supplies the clock, median
 * and verdict helpers for such measurements. The timing puts an altered copy of the route into the
 * route table, waits for the caller's redraw counter to rise, then waits for an event filter on
 * the table's viewport to see a paint touching the row. Both waits read one clock, so the drawn
 * time includes the updated time. The row must be in view before the first event.
 */
#include "TableBench.h"

#include <QEvent>
#include <QPaintEvent>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <cstdio>

#include "models/DrevikRoute.h"
#include "providers/GlobalProvider.h"

namespace drevik::bench {

namespace {

// Counts the paints of a table's viewport that cover part of one row: the window paints the
// viewport under the row's controls whenever it draws any of them.
class RowPaints : public QObject {
public:
    RowPaints(QWidget& viewport, QRect row) : viewport_(viewport), row_(row) {
        viewport_.installEventFilter(this);
    }
    ~RowPaints() override { viewport_.removeEventFilter(this); }
    RowPaints(const RowPaints&) = delete;
    RowPaints& operator=(const RowPaints&) = delete;

    int count() const { return count_; }

protected:
    // Returning false lets the paint go on to the viewport, so counting does not alter what is
    // drawn.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &viewport_ && event->type() == QEvent::Paint &&
            static_cast<QPaintEvent*>(event)->region().intersects(row_)) {
            ++count_;
        }
        return false;
    }

private:
    QWidget& viewport_;
    QRect row_;
    int count_ = 0;
};

}  // namespace

QImage touchedFrame(QSize size) {
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::white);
    return frame;
}

double millis(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Sorts its own copy. The list must not be empty; seven values give the one at index 3, the fourth
// smallest.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Targets::check(bool ok, const char* what) {
    std::printf("  %s %s\n", ok ? "met:   " : "MISSED:", what);
    // One miss keeps the result false whatever later checks say.
    met_ = met_ && ok;
}

bool timeRouteEvents(providers::GlobalProvider& global, int routeId,
                     const std::function<int()>& redraws, QTableView& rows, int rowPosition,
                     QWidget& host, RowEventFigures& figures) {
    const QModelIndex rowStart = rows.model()->index(rowPosition, 0);
    // Spans the viewport's full width, so a paint of any column counts. Paint regions use these
    // viewport coordinates, while rendering the host needs the row mapped into its own.
    const QRect rowInViewport(0, rows.visualRect(rowStart).top(), rows.viewport()->width(),
                              rows.rowHeight(rowPosition));
    const QRect rowInHost(rows.viewport()->mapTo(&host, rowInViewport.topLeft()),
                          rowInViewport.size());
    const QRegion rowPart(rowInHost.intersected(host.rect()));
    if (rowPart.isEmpty()) {
        std::fprintf(stderr, "the route's row is not in view (%d,%d %dx%d)\n", rowInHost.x(),
                     rowInHost.y(), rowInHost.width(), rowInHost.height());
        return false;
    }
    RowPaints paints(*rows.viewport(), rowInViewport);
    QImage frame = touchedFrame(host.size());
    std::vector<double> drawn;
    std::vector<double> updated;
    std::vector<double> rendered;
    for (int i = 0; i < 7; ++i) {
        const models::DrevikRoute* now = global.routeTable().find(routeId);
        if (!now) {
            std::fprintf(stderr, "the route left the route table\n");
            return false;
        }
        models::DrevikRoute changed = *now;
        // Alternating makes each event a real change for a route that starts active: passes 0, 2,
        // 4 and 6 put RECONNECTING, so that is the last status put.
        changed.status = i % 2 == 0 ? models::UserRouteStatus::RECONNECTING
                                    : models::UserRouteStatus::ROUTE_ACTIVE;
        // Both counts are read before the change, since a redraw made inside putRoute would
        // otherwise go unnoticed and the wait would time out.
        const int redrawsBefore = redraws();
        const int paintsBefore = paints.count();
        QElapsedTimer clock;
        clock.start();
        global.putRoute(changed);
        if (!waitForEvents([&] { return redraws() > redrawsBefore; },
                           std::chrono::milliseconds(10000))) {
            std::fprintf(stderr, "the route event did not redraw its row\n");
            return false;
        }
        updated.push_back(millis(clock));
        if (!waitForEvents([&] { return paints.count() > paintsBefore; },
                           std::chrono::milliseconds(10000))) {
            std::fprintf(stderr, "the window did not draw the route's row\n");
            return false;
        }
        drawn.push_back(millis(clock));
        figures.redraws = std::max(figures.redraws, redraws() - redrawsBefore);
        QElapsedTimer renderClock;
        renderClock.start();
        // Rendering also paints the viewport, so it comes after this pass's waits and before the
        // next pass reads its starting count.
        host.render(&frame, rowInHost.topLeft(), rowPart);
        rendered.push_back(millis(renderClock));
    }
    figures.drawn = median(drawn);
    figures.updated = median(updated);
    figures.rendered = median(rendered);
    return true;
}

}  // namespace drevik::bench
