/*
 * Places the gateway's column and map side by side and connects the page's loading to its error
 * display. PageLife calls load() to fetch the data and passes error texts to the column. Showing
 * or resizing the page runs layOut(), which decides from the window's width whether the map is
 * seen.
 */
#include "screens/gateway/BrellocPage.h"

#include <QHBoxLayout>

#include "providers/AppContext.h"
#include "providers/BrellocProvider.h"
#include "screens/common/MapWidth.h"
#include "screens/common/PageLife.h"
#include "screens/gateway/BrellocLeft.h"
#include "screens/gateway/BrellocMap.h"

namespace drevik::screens {

BrellocPage::BrellocPage(providers::AppContext& context, const providers::ModeEntry& mode,
                         QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("brellocPage"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    left_ = new BrellocLeft(context, this);
    layout->addWidget(left_);
    // Created after left_, since the error callback writes to it.
    life_ = new PageLife(
        *this, context, mode, [this] { return load(); },
        [this](const QString& text) { left_->setErrorText(text); });
}

BrellocPage::~BrellocPage() = default;

bool BrellocPage::showsMap() const {
    // Tests isHidden() and not isVisible(), so the answer holds even while the page itself is off
    // screen.
    return map_ && !map_->isHidden();
}

void BrellocPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    layOut();
}

void BrellocPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void BrellocPage::layOut() {
    const bool wide = MapWidth::showsMap(window()->width());
    if (wide && !map_) {
        // A narrow window never pays for the map.
        map_ = new BrellocMap(context_, this);
        // The cast relies on the constructor having installed a QHBoxLayout. With stretch 1 the
        // map takes what the column leaves: 620 of a page 1000 wide.
        static_cast<QHBoxLayout*>(layout())->addWidget(map_, 1);
    }
    if (map_) {
        map_->setVisible(wide);
    }
    if (wide) {
        left_->setFixedWidth(kLeftWidth);
    } else {
        // setFixedWidth() pins both the minimum and the maximum, so both must be released for the
        // column to fill a narrow page.
        left_->setMinimumWidth(0);
        left_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

QCoro::Task<void> BrellocPage::load() {
    const runtime::Epoch::Ticket wanted = lifetime_.ticket();
    providers::BrellocProvider& gateway = context_.brelloc();
    // The two fetches run in sequence under one ticket: the data is requested only once the route
    // constraints have been fetched.
    co_await wanted(gateway.fetchRouteConstraints());
    co_await wanted(gateway.fetchData());
}

}  // namespace drevik::screens
