#include "screens/access/InvisibleAccessPage.h"

#include <QHBoxLayout>
#include <QPointer>

#include "link/Detached.h"
#include "link/api/DrevikAPIException.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "providers/PageRefreshProvider.h"
#include "runtime/log/Logger.h"
#include "screens/access/InvAccessLeft.h"
#include "screens/access/InvAccessMap.h"

namespace drevik::screens {

namespace {

// After the page has gone, so the switches it showed are read again for the next visit.
constexpr std::chrono::milliseconds kClearReadyStateDelay{10};

}  // namespace

InvisibleAccessPage::InvisibleAccessPage(providers::AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("invisibleAccessPage"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    left_ = new InvAccessLeft(context, this);
    layout->addWidget(left_);

    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this,
            [this] { link::runDetached(load(), "loading the access page"); });
    connect(&refreshTimer_, &QTimer::timeout, this, [this] {
        if (context_.router().route() == providers::AppRoute::invisibleAccess) {
            link::runDetached(load(), "loading the access page");
        }
    });
    connect(&context.pageRefresh(), &providers::PageRefreshProvider::changed, this,
            &InvisibleAccessPage::startRefresh);
}

InvisibleAccessPage::~InvisibleAccessPage() {
    providers::InvisibleAccessProvider* access = &context_.invisibleAccess();
    QTimer::singleShot(kClearReadyStateDelay, access, [access] {
        link::runDetached(access->clearReadyState(), "clearReadyState");
    });
}

bool InvisibleAccessPage::showsMap() const {
    return map_ && !map_->isHidden();
}

void InvisibleAccessPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    layOut();
    if (!shownOnce_) {
        shownOnce_ = true;
        // After the first frame.
        QTimer::singleShot(0, this, &InvisibleAccessPage::startRefresh);
    }
}

void InvisibleAccessPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void InvisibleAccessPage::layOut() {
    const bool wide = providers::InvisibleAccessProvider::screenBigEnoughForMap(window()->width());
    if (wide && !map_) {
        // The map is built on first need: a narrow window never pays for it.
        map_ = new InvAccessMap(context_, this);
        static_cast<QHBoxLayout*>(layout())->addWidget(map_, 1);
    }
    if (map_) {
        map_->setVisible(wide);
    }
    if (wide) {
        left_->setFixedWidth(kLeftWidth);
    } else {
        left_->setMinimumWidth(0);
        left_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    left_->refresh();
}

void InvisibleAccessPage::startRefresh() {
    refreshTimer_.stop();
    retryTimer_.stop();
    const auto period = context_.pageRefresh().refreshPeriod();
    if (period.count() == 0) {
        // The refresh provider then loads once by itself.
        return;
    }
    link::runDetached(load(), "loading the access page");
    refreshTimer_.start(period);
}

QCoro::Task<void> InvisibleAccessPage::load() {
    QPointer<InvisibleAccessPage> self(this);
    try {
        co_await context_.invisibleAccess().fetchData();
    } catch (const link::DrevikAPIException& error) {
        log::logger().warning("Drevik API error: " + error.message() + ". Retrying in 5 seconds.");
        if (self) {
            self->retryTimer_.start(self->context_.timings().retryDelay);
        }
        co_return;
    } catch (const std::exception& error) {
        log::logger().error(std::string("Loading the access page failed: ") + error.what());
        if (self) {
            self->left_->setErrorText(QStringLiteral("Application encountered an unknown error."));
        }
        co_return;
    }
    if (self) {
        left_->setErrorText({});
    }
}

}  // namespace drevik::screens
