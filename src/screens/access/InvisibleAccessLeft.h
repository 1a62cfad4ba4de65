/*
 * Declares the left column as a set of child controls that other code can reach through read-only
 * accessors but not replace. The page that holds it passes load errors in through setErrorText and
 * calls refresh after it has settled the layout on show or resize. Presses and switch changes are
 * routed to private handlers, which reach the access provider through the one shared context. That
 * context is kept by reference, so it has to outlive this widget.
 */
#pragma once

#include <QWidget>

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace drevik::components {
class DVButton;
class DVCheckbox;
class DVCountdownButton;
class DVStatusIndicator;
}  // namespace drevik::components
namespace drevik::providers {
class AppContext;
class InvisibleAccessProvider;
}  // namespace drevik::providers

namespace drevik::screens {

class InvisibleAccessAdvancedCustomization;

// The left column of the invisible-access page: the route's status, the Devedade, the connect
// button, the three switches and the node customisation; or, after a failed load, the error
// alone. The map button floats at its bottom right.
class InvisibleAccessLeft : public QWidget {
    Q_OBJECT

public:
    // The page sets the column's width from its own kLeftWidth, also 380, so changing this number
    // alone does not alter the width set there.
    static constexpr int kWideWidth = 380;

    explicit InvisibleAccessLeft(providers::AppContext& context, QWidget* parent = nullptr);

    void setErrorText(const QString& text);
    QString errorText() const;

    QLabel* statusLabel() const { return status_; }
    components::DVStatusIndicator* statusIndicator() const { return indicator_; }
    QLabel* devedadeLabel() const { return devedade_; }
    components::DVButton* selectCountryButton() const { return selectCountry_; }
    components::DVButton* connectButton() const { return connect_; }
    components::DVCountdownButton* countdownButton() const { return countdown_; }
    // The button in force: the countdown's own while reconnecting.
    components::DVButton* shownConnectButton() const;
    components::DVCheckbox* autoRetryBox() const { return autoRetry_; }
    components::DVCheckbox* killSwitchBox() const { return killSwitch_; }
    components::DVCheckbox* startOnBootBox() const { return startOnBoot_; }
    components::DVButton* customizeButton() const { return customize_; }
    InvisibleAccessAdvancedCustomization* customization() const { return panel_; }
    components::DVButton* mapToggleButton() const { return mapToggle_; }

    // May run many times in a row: the page calls it at the end of each layout pass, which
    // includes every step of a window drag.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Switch { autoRetry, killSwitch, startOnBoot };

    QWidget* buildColumn();
    // `label` is a reference to the caller's pointer, so the function can fill in a member such as
    // autoRetryLabel_ while it returns the row. Those three members start as null for this reason.
    QWidget* switchRow(components::DVCheckbox* box, QLabel*& label);
    void onSwitch(Switch which, bool wanted);
    void chooseTargetCountry();
    void pressConnect();
    void toggleMap();
    void placeMapToggle();
    void retranslate();
    providers::InvisibleAccessProvider& access() const;

    providers::AppContext& context_;
    QStackedWidget* pages_;
    QLabel* error_;
    QScrollArea* scroll_;
    QLabel* title_;
    components::DVStatusIndicator* indicator_;
    QLabel* status_;
    QLabel* devedade_;
    components::DVButton* selectCountry_;
    QStackedWidget* connectStack_;
    components::DVButton* connect_;
    components::DVCountdownButton* countdown_;
    components::DVCheckbox* autoRetry_;
    components::DVCheckbox* killSwitch_;
    components::DVCheckbox* startOnBoot_;
    QLabel* autoRetryLabel_ = nullptr;
    QLabel* killSwitchLabel_ = nullptr;
    QLabel* startOnBootLabel_ = nullptr;
    components::DVButton* customize_;
    InvisibleAccessAdvancedCustomization* panel_;
    components::DVButton* mapToggle_;
};

}  // namespace drevik::screens
