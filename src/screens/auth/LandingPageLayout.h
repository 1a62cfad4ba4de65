#pragma once

#include <QWidget>

namespace drevik::providers {
class AppContext;
}

namespace drevik::screens {

class LayoutCentered;

// The frame of the loading and sign-in screens: the background, and centred on it the logo, the
// slogan and the screen's content; with the footer, the version and "Change language" below.
class LandingPageLayout : public QWidget {
    Q_OBJECT

public:
    // Takes ownership of `content`.
    LandingPageLayout(providers::AppContext& context, QWidget* content, bool showFooter,
                      QWidget* parent = nullptr);

    LayoutCentered* frame() const { return frame_; }
    // The footer's version text as shown.
    QString versionText() const;

    static constexpr const char* kSlogan = "Become Invisible";

private:
    void refreshFooter();

    providers::AppContext& context_;
    LayoutCentered* frame_;
};

}  // namespace drevik::screens
