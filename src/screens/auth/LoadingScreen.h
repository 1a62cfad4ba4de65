#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace drevik::i18n {
class LocaleSettings;
}
namespace drevik::providers {
class GlobalProvider;
}

namespace drevik::screens {

// Shown while the boot sequence decides: a spinner, or "Error: " and the status text once one is
// set.
class LoadingScreen : public QWidget {
    Q_OBJECT
public:
    LoadingScreen(providers::GlobalProvider& global, i18n::LocaleSettings& locale,
                  QWidget* parent = nullptr);

    QString shownText() const;

private:
    void refresh();

    providers::GlobalProvider& global_;
    i18n::LocaleSettings& locale_;
    QProgressBar* spinner_;
    QLabel* status_;
};

}  // namespace drevik::screens
