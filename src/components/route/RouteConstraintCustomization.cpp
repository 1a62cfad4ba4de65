/*
 * Lets the user pick a node constraint for each hop of a route. The constructor builds one
 * selector button per role, the section texts and a link for hiding the customizations; refresh
 * copies the current constraints onto the buttons. A press opens a dialog for the kind of choice
 * and, unless that is automatic, a second one with the concrete values. Both paths end in
 * applyConstraint. The constructor does not call refresh, so button labels and enabled states are
 * missing until it runs.
 */
#include "components/route/RouteConstraintCustomization.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "components/kit/DVButton.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/SelectDialogs.h"
#include "i18n/LocaleSettings.h"

namespace drevik::route {

using components::DVButton;
using components::DVButtonType;
using models::NodeRole;

namespace {

// The role's numeric value is the index into both selectors_ and titles_, so each role's value
// must stay within the two arrays.
std::size_t slot(NodeRole role) {
    return static_cast<std::size_t>(role);
}

QString hopName(const i18n::Translations& texts, NodeRole role) {
    const auto names = texts.noTranslate();
    switch (role) {
        case NodeRole::pu1:
            return names.pu1();
        case NodeRole::pu2:
            return names.pu2();
        case NodeRole::slave:
            return names.slave();
        case NodeRole::master:
            return names.master2();
        case NodeRole::holo:
            return names.holonode2();
    }
    // The switch has no default case, so a compiler can warn when a role is added; a role without
    // its own case would get an empty name here.
    return {};
}

}  // namespace

RouteConstraintCustomization::RouteConstraintCustomization(i18n::LocaleSettings& locale,
                                                           QWidget* parent)
    : QWidget(parent), locale_(locale) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    for (NodeRole role : models::kNodeRoles) {
        DVButton::Options options;
        options.type = DVButtonType::select;
        options.height = kSelectorHeight;
        options.width = DVButton::kFullWidth;
        // The role is copied because the loop variable is gone by the time the button is pressed.
        options.onPressed = [this, role] { selectConstraint(role); };
        auto* button = new DVButton(options, this);
        // The name is built from data and size together, so it does not depend on a terminating
        // null character.
        button->setObjectName(
            QStringLiteral("selector_%1")
                .arg(QString::fromUtf8(models::toString(role).data(),
                                       qsizetype(models::toString(role).size()))));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        selectors_[slot(role)] = button;
    }
    for (auto& text : sectionTexts_) {
        text = sectionText(this);
    }

    // Pu1 and Pu2 share the first section; each other hop has its own.
    column->addWidget(sectionTexts_[0]);
    column->addSpacing(6);
    column->addWidget(selector(NodeRole::pu1));
    column->addSpacing(kPairGap);
    column->addWidget(selector(NodeRole::pu2));
    // Each pair ties a section text to the selector below it. The indices must match those used in
    // retranslate, where 2, for example, is the master text.
    const std::array<std::pair<int, NodeRole>, 3> sections = {
        {{1, NodeRole::slave}, {2, NodeRole::master}, {3, NodeRole::holo}}};
    for (const auto& [text, role] : sections) {
        column->addSpacing(kSectionGap);
        column->addWidget(sectionTexts_[std::size_t(text)]);
        column->addSpacing(6);
        column->addWidget(selector(role));
    }

    DVButton::Options hide;
    hide.type = DVButtonType::link;
    hide.textAlignment = components::DVTextAlignment::left;
    hide.onPressed = [this] { hideCustomizations(); };
    hide_ = new DVButton(hide, this);
    hide_->setObjectName(QStringLiteral("hideNodeCustomizations"));
    column->addSpacing(kSectionGap);
    column->addWidget(hide_, 0, Qt::AlignLeft);

    // retranslate dereferences the section labels and the hide link, so it can only run once they
    // all exist.
    retranslate();
    // Both calls are needed: retranslate covers titles, section texts and the hide link, while the
    // selector labels and accessible names are written by refresh. Passing this as context ends
    // the connection with the widget.
    connect(&locale_, &i18n::LocaleSettings::localeChanged, this, [this] {
        retranslate();
        refresh();
    });
}

QLabel* RouteConstraintCustomization::sectionText(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setFont(components::KitFonts::text(12));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, components::colours::navy);
    label->setPalette(palette);
    return label;
}

// The titles are only stored here; the dialogs read them through title() when they are opened.
void RouteConstraintCustomization::retranslate() {
    const auto texts = locale_.translations().invisibleAccess().advanced();
    titles_[slot(NodeRole::pu1)] = texts.selectPu1Node();
    titles_[slot(NodeRole::pu2)] = texts.selectPu2Node();
    titles_[slot(NodeRole::master)] = texts.selectMasterNode();
    titles_[slot(NodeRole::slave)] = texts.selectSlaveNode();
    titles_[slot(NodeRole::holo)] = texts.selectHolonode();
    sectionTexts_[0]->setText(texts.selectPu1AndPu2NodesYourDeviceConnectsToFirst());
    sectionTexts_[1]->setText(texts.selectSlaveNodeBetweenPu2AndMaster());
    sectionTexts_[2]->setText(texts.selectMasterNodeYourDataExitsFromThisNode());
    sectionTexts_[3]->setText(texts.selectHolonodeThisIsYourPublicIp());
    hide_->setLabel(texts.hideNodeCustomizations());
}

QString RouteConstraintCustomization::title(NodeRole role) const {
    return titles_[slot(role)];
}

DVButton* RouteConstraintCustomization::selector(NodeRole role) const {
    return selectors_[slot(role)];
}

// The buttons hold copies of the label and the enabled state, so this has to run again after a
// constraint or the disabled state changes.
void RouteConstraintCustomization::refresh() {
    const bool disabled = selectorsDisabled();
    const auto texts = locale_.translations();
    for (NodeRole role : models::kNodeRoles) {
        DVButton* button = selector(role);
        const QString label = nodeDisplayConstraint(role);
        button->setLabel(label);
        // The label alone ("Automatic" five times) does not say which hop a selector is for.
        button->setAccessibleName(
            texts.invisibleAccess().advanced().nodeChoice(hopName(texts, role), label));
        button->setEnabled(!disabled);
    }
    hide_->setVisible(offersHide());
}

// Hides the selector together with its section text, index 3. The spacing items around them stay
// in the column.
void RouteConstraintCustomization::setHoloShown(bool shown) {
    selector(NodeRole::holo)->setVisible(shown);
    sectionTexts_[3]->setVisible(shown);
}

void RouteConstraintCustomization::selectConstraint(NodeRole role) {
    const auto texts = locale_.translations().invisibleAccess().advanced();
    // The order gives the indices their meaning: 0 is automatic, 1 continent, 2 country and 3 node
    // address. The callback below and chooseSecondLevel both depend on it.
    const QStringList choices = {texts.automatic(), texts.byContinent(), texts.byCountry(),
                                 texts.byNodeIp()};
    // The dialog may answer after this widget has been destroyed; the guarded pointer is null by
    // then and the answer is dropped.
    QPointer<RouteConstraintCustomization> self(this);
    auto onChosen = [self, role](int index) {
        if (!self) {
            return;
        }
        if (index == 0) {
            // Automatic is expressed as a default-constructed constraint and needs no second
            // dialog.
            self->applyConstraint(role, {});
            return;
        }
        // The second dialog is opened from a timer, not from within the first one's callback. With
        // the widget as context, the pending call is cancelled if the widget is destroyed during
        // the delay.
        QTimer::singleShot(kSecondDialogDelayMs, self, [self, role, index] {
            if (self) {
                self->chooseSecondLevel(role, index);
            }
        });
    };
    components::showSelectDialog(this, onChosen, choices, title(role));
}

// Each branch gives chooseFrom the entries to show and a function that turns the chosen index into
// a constraint with a single field set. Kinds 1 and 2 are continent and country; other values fall
// through to the address list.
void RouteConstraintCustomization::chooseSecondLevel(NodeRole role, int kind) {
    using models::DrevikNodeConstraint;
    const auto textsOf = [](const std::vector<std::string>& values) {
        QStringList texts;
        for (const std::string& value : values) {
            texts << QString::fromStdString(value);
        }
        return texts;
    };
    if (kind == 1) {
        const std::vector<std::string> continents = continentChoices(role);
        // The function keeps its own copy of the list, because the choice may arrive after this
        // method has returned. The index therefore refers to the list as it was shown: with Africa
        // and Europe, 1 gives Europe.
        chooseFrom(role, textsOf(continents), [continents](int index) {
            DrevikNodeConstraint constraint;
            constraint.continent = continents.at(std::size_t(index));
            return constraint;
        });
    } else if (kind == 2) {
        const std::vector<std::string> countries = countryChoices(role);
        chooseFrom(role, textsOf(countries), [countries](int index) {
            DrevikNodeConstraint constraint;
            constraint.country = countries.at(std::size_t(index));
            return constraint;
        });
    } else {
        // The visible entries also carry the country in brackets, so the bare addresses are kept
        // in a parallel list. Filling both in one loop keeps an index pointing at the same node in
        // each.
        std::vector<std::string> addresses;
        QStringList entries;
        for (const models::DrevikNode& node : nodeChoices(role)) {
            addresses.push_back(node.address);
            entries << QString::fromStdString(node.address) + QStringLiteral(" (") +
                           QString::fromStdString(node.country) + ')';
        }
        chooseFrom(role, entries, [addresses](int index) {
            DrevikNodeConstraint constraint;
            // at() throws for an index outside the list, so such an index cannot turn into a wrong
            // constraint.
            constraint.ip = addresses.at(std::size_t(index));
            return constraint;
        });
    }
}

void RouteConstraintCustomization::chooseFrom(
    NodeRole role, const QStringList& entries,
    std::function<models::DrevikNodeConstraint(int index)> make) {
    QPointer<RouteConstraintCustomization> self(this);
    components::showSelectDialog(
        this,
        [self, role, make = std::move(make)](int index) {
            if (self) {
                self->applyConstraint(role, make(index));
            }
        },
        entries, title(role));
}

}  // namespace drevik::route
