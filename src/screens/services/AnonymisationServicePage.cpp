#include "screens/services/AnonymisationServicePage.h"

#include <QVBoxLayout>

#include "providers/AnonymisationServiceProvider.h"
#include "providers/AppContext.h"
#include "runtime/AlertSink.h"
#include "runtime/log/Logger.h"
#include "screens/common/Alerts.h"
#include "screens/common/PageLife.h"
#include "screens/common/ScreenLinks.h"
#include "screens/services/AnonymisationServiceLeft.h"

namespace drevik::screens {

// A failed "Open" reaches the window's message bar, the one place alerts appear.
class AnonymisationServicePage::Alerts : public runtime::AlertSink {
public:
    explicit Alerts(const providers::AppContext& context) : context_(context) {}
    void showAlert(const QString& text) override { screens::showAlert(context_, text); }

private:
    const providers::AppContext& context_;
};

AnonymisationServicePage::AnonymisationServicePage(providers::AppContext& context,
                                                   const providers::ModeEntry& mode,
                                                   QWidget* parent)
    : QWidget(parent),
      context_(context),
      alerts_(std::make_unique<Alerts>(context)),
      links_(std::make_unique<ScreenLinks>(context.locale(), *alerts_)) {
    setObjectName(QStringLiteral("anonymisationServicePage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    content_ = new AnonymisationServiceLeft(context, *links_, this);
    layout->addWidget(content_);
    life_ = new PageLife(
        *this, context, mode, [this] { return load(); },
        [this](const QString& text) { content_->setErrorText(text); });
}

AnonymisationServicePage::~AnonymisationServicePage() {
    // The content refers to the links; it goes first.
    delete content_;
}

QCoro::Task<void> AnonymisationServicePage::load() {
    const runtime::Epoch::Ticket wanted = lifetime_.ticket();
    providers::AnonymisationServiceProvider& services = context_.anonymisationService();
    // The spinner shows until the first load since the page arrived, which also reads the stored
    // settings, has answered; the periodic loads keep the table on screen.
    co_await wanted(services.fetchData(!services.ready()));
    log::logger().info("updated service list");
}

}  // namespace drevik::screens
