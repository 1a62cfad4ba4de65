#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "models/DrevikNode.h"
#include "models/DrevikNodeConstraint.h"
#include "models/NodeRole.h"

class QLabel;

namespace drevik::i18n {
class LocaleSettings;
}
namespace drevik::components {
class DVButton;
}

namespace drevik::route {

// The panel that constrains each of a route's five hops: one select button per hop under a line
// saying what the hop does. A press asks how to constrain the hop ("Automatic", by continent, by
// country or by node address); the page's variant supplies the labels, the second-level choices,
// when the selectors are disabled and where the choice is written.
//
// A variant calls refresh() at the end of its constructor and whenever its state changes.
class RouteConstraintCustomization : public QWidget {
    Q_OBJECT

public:
    // Height of a selector and the gaps of the column.
    static constexpr int kSelectorHeight = 44;
    static constexpr int kSectionGap = 15;
    static constexpr int kPairGap = 10;
    // Lets the first dialog close before the second one opens.
    static constexpr int kSecondDialogDelayMs = 50;

    explicit RouteConstraintCustomization(i18n::LocaleSettings& locale, QWidget* parent = nullptr);

    // The dialog title of a hop ("Select Pu1 Node", ...).
    QString title(models::NodeRole role) const;
    components::DVButton* selector(models::NodeRole role) const;
    components::DVButton* hideButton() const { return hide_; }

    // Opens the first-level choice for the hop.
    void selectConstraint(models::NodeRole role);
    // Labels, enabled states and the hide link again from the variant.
    void refresh();
    // A route that ends before a holonode (a tunnel) has no Devedade to choose.
    void setHoloShown(bool shown);

protected:
    virtual QString nodeDisplayConstraint(models::NodeRole role) const = 0;
    virtual bool selectorsDisabled() const = 0;
    // What a hop can be constrained to: the continents, countries and nodes offered for it.
    virtual const std::vector<std::string>& continentChoices(models::NodeRole role) const = 0;
    virtual const std::vector<std::string>& countryChoices(models::NodeRole role) const = 0;
    virtual const std::vector<models::DrevikNode>& nodeChoices(models::NodeRole role) const = 0;
    // Writes the hop's chosen constraint where the page keeps it; an empty constraint is
    // "Automatic", the hop left to the service.
    virtual void applyConstraint(models::NodeRole role,
                                 models::DrevikNodeConstraint constraint) = 0;
    // Whether the page offers "Hide node customizations", and what it does.
    virtual bool offersHide() const = 0;
    virtual void hideCustomizations() = 0;

    i18n::LocaleSettings& locale() const { return locale_; }

private:
    // The second-level choice: `entries` in a dialog, the chosen one made a constraint by `make`.
    void chooseFrom(models::NodeRole role, const QStringList& entries,
                    std::function<models::DrevikNodeConstraint(int index)> make);
    void chooseSecondLevel(models::NodeRole role, int kind);
    void retranslate();
    QLabel* sectionText(QWidget* parent);

    i18n::LocaleSettings& locale_;
    std::array<components::DVButton*, 5> selectors_{};
    std::array<QString, 5> titles_;
    std::array<QLabel*, 4> sectionTexts_{};
    components::DVButton* hide_ = nullptr;
};

}  // namespace drevik::route
