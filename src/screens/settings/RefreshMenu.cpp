/*
 * Keeps one drop-down in step with the refresh period that the pages follow. The period lives in
 * the page refresh provider, not here: showSelected() reads it from there and runs again on each
 * of the provider's change signals. load() brings the stored period from the service to the
 * provider, and choose() sends the user's pick through the settings.
 */
#include "screens/settings/RefreshMenu.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "components/kit/KitLabel.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/PageRefreshProvider.h"
#include "runtime/Detached.h"
#include "runtime/log/Logger.h"
#include "screens/common/Alerts.h"
#include "screens/common/ChoiceText.h"
#include "screens/settings/SettingsControls.h"

namespace drevik::screens {

RefreshMenu::RefreshMenu(providers::AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), settings_(context) {
    const QString label = context_.locale().translations().app().refreshNodesServices();
    setToolTip(label);
    // The entries are made from refreshPeriods() in its own order, so an index in the menu is also
    // an index in that list.
    menu_ = settingsDropDown(choiceTexts(context_.locale().translations(),
                                         providers::ApplicationSettings::refreshPeriods()),
                             label, this);
    menu_->setMaxVisibleItems(5);  // about 150 pixels of list
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(components::navyLabel(label, 14, this), 1);
    layout->addWidget(menu_);
    showSelected();
    // The activated signal comes from the user's choice only, so showSelected() cannot start a
    // request by moving the selection.
    connect(menu_, &QComboBox::activated, this, [this](int index) {
        runtime::runDetached(choose(providers::ApplicationSettings::refreshPeriods().value(index)),
                             "choosing the refresh period");
    });
    connect(&context_.pageRefresh(), &providers::PageRefreshProvider::changed, this,
            &RefreshMenu::showSelected);
    runtime::runDetached(load(), "reading the refresh period");
}

void RefreshMenu::showSelected() {
    // A period missing from the list gives -1, which leaves the menu with no entry selected.
    const int index = providers::ApplicationSettings::refreshPeriods().indexOf(
        context_.pageRefresh().selectedRefreshPeriod());
    QSignalBlocker quiet(menu_);
    menu_->setCurrentIndex(index);
}

// The period is taken by value because the coroutine goes on after the caller's own string is
// gone.
QCoro::Task<void> RefreshMenu::choose(QString period) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    const providers::FlowOutcome outcome =
        co_await wanted(settings_.chooseRefreshPeriod(std::move(period)));
    // The menu shows what the pages follow: the new period, or the stored one after a refusal.
    showSelected();
    if (outcome.alert) {
        showAlert(context_, *outcome.alert);
    }
}

QCoro::Task<void> RefreshMenu::load() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    QString period;
    try {
        period = co_await wanted(settings_.refreshPeriod());
    } catch (const runtime::WorkAbandoned&) {
        throw;
    } catch (const std::exception& error) {
        // A failure that comes after the owner went must not touch it.
        wanted.throwIfAbandoned();
        log::logger().warning(std::string("Could not read the refresh period: ") + error.what());
        co_return;
    }
    // The menu is not set here; it follows through the provider's change signal.
    context_.pageRefresh().updateSelectedRefreshPeriod(period);
}

}  // namespace drevik::screens
