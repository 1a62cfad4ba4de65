#pragma once

#include <QWidget>

namespace drevik::i18n {
class LocaleSettings;
}

namespace drevik::screens {

// The frame of the start screens: the bare top strip (no logo, no menu) above the screen.
class WelcomeFrame : public QWidget {
    Q_OBJECT

public:
    // Takes ownership of `screen`.
    WelcomeFrame(const i18n::LocaleSettings& locale, QWidget* screen, QWidget* parent = nullptr);

    QWidget* screen() const { return screen_; }

private:
    QWidget* screen_;
};

}  // namespace drevik::screens
