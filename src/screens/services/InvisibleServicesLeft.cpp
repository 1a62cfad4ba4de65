/*
 * Shows the provider's services as a column of cards, or in their place a spinner or an error
 * text. The three views are pages of one stack, and refresh() is where the page is chosen and the
 * cards are filled. Changes from the provider, the global state and the language all lead there,
 * as does setErrorText(). The cards hold no logic for their buttons: they call back into this
 * panel, which hands the chosen service to the provider or to the links. The constructor builds
 * all the pages before its first refresh(), which writes to their labels.
 */
#include "screens/services/InvisibleServicesLeft.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "components/kit/DVCard.h"
#include "components/kit/DVLoadingIcon.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitLabel.h"
#include "components/kit/KitScrollBars.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleServiceProvider.h"
#include "runtime/Detached.h"
#include "screens/common/Alerts.h"
#include "screens/common/ScreenLinks.h"
#include "screens/services/ServiceCard.h"
#include "screens/services/ServiceInfoDialog.h"
#include "screens/services/ServiceLaunchLink.h"

namespace drevik::screens {

namespace {

// Used by the list's layout and again by fitCards(), which subtracts it twice from the viewport's
// width; the two must agree or the cards no longer fit the column.
constexpr int kListMargin = 24;
constexpr int kSpinnerSize = 50;

}  // namespace

InvisibleServicesLeft::InvisibleServicesLeft(providers::AppContext& context,
                                             const ScreenLinks& links, QWidget* parent)
    : QWidget(parent), context_(context), links_(links) {
    setObjectName(QStringLiteral("invisibleServicesLeft"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);

    auto* spinnerPage = new QWidget(pages_);
    auto* spinnerLayout = new QVBoxLayout(spinnerPage);
    spinner_ = new components::DVLoadingIcon(kSpinnerSize, components::colours::navy, spinnerPage);
    spinner_->setObjectName(QStringLiteral("servicesSpinner"));
    spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);
    // The spinner page must be added first: refresh() and showsSpinner() address it as index 0,
    // while the other two pages are found by pointer.
    pages_->addWidget(spinnerPage);

    errorLabel_ = components::navyLabel({}, 15, pages_, QFont::DemiBold);
    errorLabel_->setObjectName(QStringLiteral("servicesError"));
    errorLabel_->setAlignment(Qt::AlignCenter);
    errorLabel_->setContentsMargins(kListMargin, 0, kListMargin, 0);
    pages_->addWidget(errorLabel_);

    scroll_ = new QScrollArea(pages_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    // No sideways scrolling, since fitCards() adapts the cards to the viewport's width.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidget(buildList());
    components::KitScrollBars::apply(scroll_);
    pages_->addWidget(scroll_);

    connect(&provider(), &providers::InvisibleServiceProvider::changed, this,
            &InvisibleServicesLeft::refresh);
    connect(&context.global(), &providers::GlobalProvider::changed, this,
            &InvisibleServicesLeft::refresh);
    connect(&context.locale(), &i18n::LocaleSettings::localeChanged, this,
            &InvisibleServicesLeft::refresh);
    // The labels were created without text, so this first call fills them and picks the starting
    // page.
    refresh();
}

providers::InvisibleServiceProvider& InvisibleServicesLeft::provider() const {
    return context_.invisibleService();
}

// Sets title_, cardColumn_ and empty_ on the way. The list is returned without a parent; the
// scroll area takes ownership of it in setWidget().
QWidget* InvisibleServicesLeft::buildList() {
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("servicesList"));
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(kListMargin, 24, kListMargin, 24);
    layout->setSpacing(16);
    title_ = components::navyLabel({}, 22, list, QFont::Bold);
    title_->setObjectName(QStringLiteral("servicesTitle"));
    // The page's name, the same in every language.
    title_->setText(QStringLiteral("Invisible Services"));
    layout->addWidget(title_);
    // The cards get a layout of their own, so that those added later stay between the title and
    // the notice for an empty list.
    cardColumn_ = new QVBoxLayout;
    cardColumn_->setSpacing(14);
    layout->addLayout(cardColumn_);
    empty_ = components::navyLabel({}, 14, list, QFont::Normal);
    empty_->setObjectName(QStringLiteral("noServices"));
    layout->addWidget(empty_);
    layout->addStretch(1);
    return list;
}

// An empty text clears the error and lets refresh() go back to the spinner or the cards.
void InvisibleServicesLeft::setErrorText(const QString& text) {
    error_ = text;
    refresh();
}

QString InvisibleServicesLeft::errorText() const {
    return error_;
}

bool InvisibleServicesLeft::showsSpinner() const {
    return pages_->currentIndex() == 0;
}

bool InvisibleServicesLeft::showsError() const {
    return pages_->currentWidget() == errorLabel_;
}

// Null when no card shows that id. The pointer holds only until the list changes its length,
// because refresh() then deletes and rebuilds the cards.
ServiceCard* InvisibleServicesLeft::cardFor(const std::string& serviceId) const {
    for (ServiceCard* card : cards_) {
        if (card->service().id == serviceId) {
            return card;
        }
    }
    return nullptr;
}

void InvisibleServicesLeft::refresh() {
    const auto texts = context_.locale().translations();
    // A failed first load leaves the list not ready: the error shows instead of a spinner that
    // would never end.
    if (!error_.isEmpty()) {
        errorLabel_->setText(error_ + QStringLiteral("\n\n") +
                             texts.error().pleaseContactDrevikIfTheErrorStillPersists());
        pages_->setCurrentWidget(errorLabel_);
        return;
    }
    if (!provider().ready()) {
        pages_->setCurrentIndex(0);
        spinner_->setAccessibleName(texts.common().loading());
        return;
    }
    pages_->setCurrentWidget(scroll_);

    const auto& services = provider().services();
    // The cards stay when the list keeps its length, so the keyboard focus stays on its button
    // through every redraw.
    if (cards_.size() != services.size()) {
        // Deleting a frame also takes it out of the column's layout. The cards are not deleted one
        // by one: each was handed to its frame.
        for (QWidget* frame : frames_) {
            delete frame;
        }
        frames_.clear();
        cards_.clear();
        const ServiceCard::Actions actions{
            .connectOrDisconnect =
                [this](const models::DrevikTenantAccess& service) { connectOrDisconnect(service); },
            .open = [this](const models::DrevikTenantAccess& service) { open(service); },
            .showDetails =
                [this](const models::DrevikTenantAccess& service) {
                    showServiceInfoDialog(this, service, context_.locale().translations());
                },
        };
        for (std::size_t i = 0; i < services.size(); ++i) {
            auto* card = new ServiceCard(actions);
            auto* frame = new components::DVCard(card, 300);
            cardColumn_->addWidget(frame);
            frames_.push_back(frame);
            cards_.push_back(card);
        }
        // New frames start at the fixed width of 300, and no resize event need follow a rebuild.
        fitCards();
    }
    // Both lists have the same length here. Cards are matched by position, not by id: when A, B, C
    // becomes A, C, D, no card is rebuilt, the second now shows C and the third D.
    for (std::size_t i = 0; i < services.size(); ++i) {
        const auto& service = services[i];
        cards_[i]->refresh(service, provider().statusOf(service.id),
                           provider().isWaiting(service.id), texts);
    }
    empty_->setVisible(services.empty());
    empty_->setText(texts.invisibleServices().noServiceYetPleaseContactTheAdmin());
}

void InvisibleServicesLeft::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitCards();
}

// With a margin of 24, a viewport of 800 gives cards of 800 - 48 = 752; one of 300 would give 252,
// so the minimum of 260 applies.
void InvisibleServicesLeft::fitCards() {
    // The cards take the column's width; DVCard's own width is fixed.
    const int width = qMax(260, scroll_->viewport()->width() - 2 * kListMargin);
    for (QWidget* frame : frames_) {
        frame->setFixedWidth(width);
    }
}

void InvisibleServicesLeft::connectOrDisconnect(const models::DrevikTenantAccess& service) {
    // The lambda captures nothing, because the closure is gone while the coroutine still waits;
    // parameters live on in the coroutine's frame. The service is taken by value, so a redraw or
    // rebuild of the cards meanwhile cannot change it. The panel itself isn't used after the wait,
    // but the provider and the context must outlive it.
    runtime::runDetached(
        [](providers::InvisibleServiceProvider& provider, providers::AppContext& context,
           models::DrevikTenantAccess chosen) -> QCoro::Task<void> {
            const providers::FlowOutcome outcome =
                co_await provider.connectOrDisconnect(std::move(chosen));
            if (outcome.alert) {
                showAlert(context, *outcome.alert);
            }
        }(provider(), context_, service),
        "connectOrDisconnect of a service");
}

void InvisibleServicesLeft::open(const models::DrevikTenantAccess& service) {
    const ServiceLaunchLink target = ServiceLaunchLink::of(service);
    links_.openWithFeedback(this, target.url, target.fallback, runtime::LinkSchemes::services());
}

}  // namespace drevik::screens
