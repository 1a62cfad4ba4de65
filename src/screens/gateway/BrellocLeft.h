/*
 * Declares the column that BrellocPage puts at the left of the gateway page. The column takes its
 * data from the gateway and access providers, which it reaches through the one AppContext it is
 * built with. Its accessors hand out the child widgets as plain pointers, so a caller can read or
 * drive them but does not own them. BrellocPage sets the column's width and sends error texts into
 * it through setErrorText().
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
class BrellocProvider;
class InvisibleAccessProvider;
}  // namespace drevik::providers

namespace drevik::screens {

class BrellocAdvancedCustomization;

// The gateway page's column: the route's status, the data source, the Devedade, the start
// button, the three switches and the node customisation; or, after a failed load, the error
// alone.
class BrellocLeft : public QWidget {
    Q_OBJECT

public:
    explicit BrellocLeft(providers::AppContext& context, QWidget* parent = nullptr);

    // BrellocPage gives its PageLife a callback that ends here, so the text can arrive at any time
    // after the page is built.
    void setErrorText(const QString& text);
    QString errorText() const { return errorText_; }
    QLabel* errorLabel() const { return error_; }

    QLabel* titleLabel() const { return title_; }
    QLabel* statusLabel() const { return status_; }
    components::DVStatusIndicator* statusIndicator() const { return indicator_; }
    QLabel* dataSourceLabel() const { return dataSource_; }
    components::DVButton* changeDataSourceButton() const { return changeDataSource_; }
    QLabel* devedadeLabel() const { return devedade_; }
    components::DVButton* selectCountryButton() const { return selectCountry_; }
    components::DVButton* connectButton() const { return connect_; }
    components::DVCountdownButton* countdownButton() const { return countdown_; }
    // The button in force: the countdown's own while the privacy route reconnects.
    components::DVButton* shownConnectButton() const;
    components::DVCheckbox* autoRetryBox() const { return autoRetry_; }
    components::DVCheckbox* killSwitchBox() const { return killSwitch_; }
    components::DVCheckbox* startOnBootBox() const { return startOnBoot_; }
    components::DVButton* customizeButton() const { return customize_; }
    BrellocAdvancedCustomization* customization() const { return panel_; }

    void refresh();
    void chooseDataSource();

private:
    // Names the switch a change came from, so that one handler, onSwitch(), can serve all three
    // boxes.
    enum class Switch { autoRetry, killSwitch, startOnBoot };

    QWidget* buildColumn();
    // The label comes back through the reference parameter, which lets one builder fill three
    // different label members.
    QWidget* switchRow(components::DVCheckbox* box, QLabel*& label);
    void onSwitch(Switch which, bool wanted);
    void chooseTargetCountry();
    void pressConnect();
    bool privacyRouteReconnecting() const;
    void retranslate();
    providers::BrellocProvider& gateway() const;
    providers::InvisibleAccessProvider& access() const;

    // Held by reference, so the context must outlive this widget.
    providers::AppContext& context_;
    QString errorText_;
    QStackedWidget* pages_;
    QLabel* error_;
    QScrollArea* scroll_;
    QLabel* title_;
    components::DVStatusIndicator* indicator_;
    QLabel* status_;
    QLabel* dataSource_;
    components::DVButton* changeDataSource_;
    QLabel* devedade_;
    components::DVButton* selectCountry_;
    QStackedWidget* connectStack_;
    // The plain button and the countdown are two separate widgets of different types. Code that
    // needs the one in force should ask shownConnectButton() instead of picking a member.
    components::DVButton* connect_;
    components::DVCountdownButton* countdown_;
    components::DVCheckbox* autoRetry_;
    components::DVCheckbox* killSwitch_;
    components::DVCheckbox* startOnBoot_;
    // These start as null because they are filled through switchRow()'s reference parameter.
    QLabel* autoRetryLabel_ = nullptr;
    QLabel* killSwitchLabel_ = nullptr;
    QLabel* startOnBootLabel_ = nullptr;
    components::DVButton* customize_;
    BrellocAdvancedCustomization* panel_;
};

}  // namespace drevik::screens
