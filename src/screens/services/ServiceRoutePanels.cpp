/*
 * Stacks two collapsible route panels in a scroll area and animates them by changing the maximum
 * height of their frames. open_ holds the index of the open panel, or -1 for none, and toggle(),
 * relabel() and the end-of-animation handler all go by it. A press on a header runs toggle(),
 * which sets open_, starts the animations and then rewrites the headers.
 */
#include "screens/services/ServiceRoutePanels.h"

#include <QFrame>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

#include "components/kit/DVButton.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "screens/services/ServiceRouteCustomization.h"

namespace drevik::screens {

using components::DVButton;
using components::DVButtonType;

ServiceRoutePanels::ServiceRoutePanels(providers::AppContext& context,
                                       const std::string& serviceKey, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("routePanels"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(8);
    // The order fixes the indexes: 0 is tunnel and 1 is privacy, which relabel() and header() rely
    // on.
    const auto types = {ServiceRouteCustomization::ConstraintType::tunnel,
                        ServiceRouteCustomization::ConstraintType::privacy};
    int index = 0;
    for (const auto type : types) {
        Panel& panel = panels_[std::size_t(index)];
        DVButton::Options options;
        options.type = DVButtonType::link;
        options.textAlignment = components::DVTextAlignment::left;
        // The index is captured by value, as the loop variable moves on before any press.
        options.onPressed = [this, index] { toggle(index); };
        panel.header = new DVButton(options, list);
        panel.header->setObjectName(index == 0 ? QStringLiteral("tunnelPanelHeader")
                                               : QStringLiteral("privacyPanelHeader"));
        panel.frame = new QWidget(list);
        auto* frameLayout = new QVBoxLayout(panel.frame);
        frameLayout->setContentsMargins(0, 4, 0, 8);
        panel.body = new ServiceRouteCustomization(context, serviceKey, type, panel.frame);
        panel.body->setObjectName(index == 0 ? QStringLiteral("tunnelPanel")
                                             : QStringLiteral("privacyPanel"));
        frameLayout->addWidget(panel.body);
        // Starts closed: no height for the first opening to grow from, and hidden so that Tab
        // skips the selectors inside.
        panel.frame->setMaximumHeight(0);
        panel.frame->hide();
        panel.animation = new QPropertyAnimation(panel.frame, "maximumHeight", this);
        panel.animation->setDuration(kAnimationMs);
        // Goes by open_ as it is when the animation ends. An animation stopped halfway does not
        // emit finished, so a panel reopened while closing is not hidden by the earlier run.
        connect(panel.animation, &QPropertyAnimation::finished, this, [this, index] {
            Panel& done = panels_[std::size_t(index)];
            if (open_ != index) {
                done.frame->hide();
            } else {
                // Open, the panel takes whatever height its selectors need.
                done.frame->setMaximumHeight(QWIDGETSIZE_MAX);
            }
        });
        column->addWidget(panel.header, 0, Qt::AlignLeft);
        column->addWidget(panel.frame);
        ++index;
    }
    column->addStretch(1);
    scroll->setWidget(list);
    outer->addWidget(scroll);
    // The headers were made without labels and get their first ones here.
    relabel();
    connect(&context.locale(), &i18n::LocaleSettings::localeChanged, this,
            &ServiceRoutePanels::relabel);
}

void ServiceRoutePanels::relabel() {
    const auto texts = context_.locale().translations().anonymisationPlatform();
    panels_[0].title = texts.tunnelRoute();
    panels_[1].title = texts.privacyRoute();
    // Only a closed panel's header carries the hint to click.
    for (int i = 0; i < 2; ++i) {
        const Panel& panel = panels_[std::size_t(i)];
        panel.header->setLabel(open_ == i
                                   ? panel.title
                                   : panel.title + QStringLiteral(" ") + texts.clickHereToExpand());
    }
}

// With panel 0 open, toggle(1) closes 0 and opens 1; a second toggle(1) sets open_ to -1 and only
// closes 1. open_ changes before the animations start because their end handler reads it.
void ServiceRoutePanels::toggle(int panel) {
    const int previous = open_;
    open_ = previous == panel ? -1 : panel;
    if (previous >= 0) {
        animate(previous, false);
    }
    if (open_ >= 0) {
        animate(open_, true);
    }
    relabel();
}

void ServiceRoutePanels::animate(int index, bool opening) {
    Panel& panel = panels_[std::size_t(index)];
    panel.animation->stop();
    // The size hint comes from the frame's layout, so the full height is known even while the
    // maximum height is 0.
    const int full = panel.frame->sizeHint().height();
    if (opening) {
        panel.frame->show();
    }
    // Starts from the height now visible, so a reversal does not jump: a frame of full height 300
    // caught at 120 runs from 120 to 300, or from 120 to 0. The limit matters after opening, when
    // the maximum height is no longer bounded.
    panel.animation->setStartValue(qMin(panel.frame->height(), full));
    panel.animation->setEndValue(opening ? full : 0);
    panel.animation->start();
}

}  // namespace drevik::screens
