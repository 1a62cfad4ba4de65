#pragma once

#include <QWidget>

class QStackedWidget;

namespace drevik::components {
class DVErrorText;
class DVLoadingIcon;
}  // namespace drevik::components
namespace drevik::providers {
class AppContext;
}

namespace drevik::screens {

class LandingPageLayout;

// Shown while the boot sequence decides: a spinner, or, once the boot has stored a status text, a
// card with "Error: " and that text.
class LoadingScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoadingScreen(providers::AppContext& context, QWidget* parent = nullptr);

    // The error as shown, or empty while the spinner shows.
    QString shownText() const;
    bool isSpinnerShown() const;
    LandingPageLayout* landingLayout() const { return layout_; }

private:
    void refresh();

    providers::AppContext& context_;
    LandingPageLayout* layout_;
    QStackedWidget* content_;
    components::DVLoadingIcon* spinner_;
    components::DVErrorText* error_;
};

}  // namespace drevik::screens
