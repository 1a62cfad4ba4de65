#include "screens/services/InvisibleServicePage.h"

#include <QVBoxLayout>

#include "providers/AppContext.h"
#include "providers/InvisibleServiceProvider.h"
#include "runtime/AlertSink.h"
#include "runtime/log/Logger.h"
#include "screens/common/Alerts.h"
#include "screens/common/PageLife.h"
#include "screens/common/ScreenLinks.h"
#include "screens/services/InvisibleServicesLeft.h"

namespace drevik::screens {

// A failed "Open" reaches the window's message bar, the one place alerts appear.
class InvisibleServicePage::Alerts : public runtime::AlertSink {
public:
    explicit Alerts(const providers::AppContext& context) : context_(context) {}
    void showAlert(const QString& text) override { screens::showAlert(context_, text); }

private:
    const providers::AppContext& context_;
};

InvisibleServicePage::InvisibleServicePage(providers::AppContext& context,
                                           const providers::ModeEntry& mode, QWidget* parent)
    : QWidget(parent),
      context_(context),
      alerts_(std::make_unique<Alerts>(context)),
      links_(std::make_unique<ScreenLinks>(context.locale(), *alerts_)) {
    setObjectName(QStringLiteral("invisibleServicePage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    left_ = new InvisibleServicesLeft(context, *links_, this);
    layout->addWidget(left_);
    life_ = new PageLife(
        *this, context, mode, [this] { return load(); },
        [this](const QString& text) { left_->setErrorText(text); });
}

InvisibleServicePage::~InvisibleServicePage() {
    // The panel refers to the links; it goes first.
    delete left_;
}

QCoro::Task<void> InvisibleServicePage::load() {
    const runtime::Epoch::Ticket wanted = lifetime_.ticket();
    providers::InvisibleServiceProvider& services = context_.invisibleService();
    log::logger().info("updated service list");
    // The spinner shows until the first load since the page arrived has answered; the periodic
    // loads keep the cards on screen.
    co_await wanted(services.fetchData(!services.ready()));
}

}  // namespace drevik::screens
