/*
 * Puts the left panel and, in a wide enough window, the node map side by side. Showing or resizing
 * the page runs one layout pass that creates, shows or hides the map and sets the panel's width to
 * match. Loading is driven by the page-life helper, which gets one callback to fetch the data and
 * one to show an error text in the panel.
 */
#include "screens/access/InvisibleAccessPage.h"

#include <QHBoxLayout>

#include "providers/AppContext.h"
#include "providers/InvisibleAccessProvider.h"
#include "screens/access/InvisibleAccessLeft.h"
#include "screens/access/InvisibleAccessMap.h"
#include "screens/common/MapWidth.h"
#include "screens/common/PageLife.h"

namespace drevik::screens {

InvisibleAccessPage::InvisibleAccessPage(providers::AppContext& context,
                                         const providers::ModeEntry& mode, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("invisibleAccessPage"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    left_ = new InvisibleAccessLeft(context, this);
    layout->addWidget(left_);

    life_ = new PageLife(
        *this, context, mode, [this] { return load(); },
        [this](const QString& text) { left_->setErrorText(text); });
}

InvisibleAccessPage::~InvisibleAccessPage() = default;

bool InvisibleAccessPage::showsMap() const {
    // Tests the hidden flag rather than visibility, so the answer does not depend on the parents
    // being on screen.
    return map_ && !map_->isHidden();
}

void InvisibleAccessPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    layOut();
}

void InvisibleAccessPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void InvisibleAccessPage::layOut() {
    // Measures the whole window, not this page, which may be narrower.
    const bool wide = MapWidth::showsMap(window()->width());
    if (wide && !map_) {
        // The map is built on first need: a narrow window never pays for it.
        map_ = new InvisibleAccessMap(context_, this);
        static_cast<QHBoxLayout*>(layout())->addWidget(map_, 1);
    }
    if (map_) {
        map_->setVisible(wide);
    }
    if (wide) {
        left_->setFixedWidth(kLeftWidth);
    } else {
        // Both limits must be released, because setFixedWidth sets the minimum as well as the
        // maximum; otherwise the panel would stay at 380 in a narrow window.
        left_->setMinimumWidth(0);
        left_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    left_->refresh();
}

QCoro::Task<void> InvisibleAccessPage::load() {
    const runtime::Epoch::Ticket wanted = lifetime_.ticket();
    co_await wanted(context_.invisibleAccess().fetchData());
}

}  // namespace drevik::screens
