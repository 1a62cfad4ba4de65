#include "screens/auth/LoadingScreen.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "i18n/LocaleSettings.h"
#include "providers/GlobalProvider.h"

namespace drevik::screens {

LoadingScreen::LoadingScreen(providers::GlobalProvider& global, i18n::LocaleSettings& locale,
                             QWidget* parent)
    : QWidget(parent), global_(global), locale_(locale) {
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    spinner_ = new QProgressBar(this);
    spinner_->setRange(0, 0);
    spinner_->setTextVisible(false);
    spinner_->setMaximumWidth(160);
    spinner_->setAccessibleName(locale_.translations().common().loading());
    layout->addWidget(spinner_, 0, Qt::AlignHCenter);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    status_->setAlignment(Qt::AlignCenter);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->setStyleSheet("color: #142255; font-size: 15px;");
    layout->addWidget(status_);
    layout->addStretch();
    connect(&global_, &providers::GlobalProvider::changed, this, &LoadingScreen::refresh);
    connect(&locale_, &i18n::LocaleSettings::localeChanged, this, &LoadingScreen::refresh);
    refresh();
}

QString LoadingScreen::shownText() const {
    return status_->isVisible() ? status_->text() : QString();
}

void LoadingScreen::refresh() {
    const auto& status = global_.statusMessage();
    spinner_->setVisible(!status.has_value());
    status_->setVisible(status.has_value());
    if (status) {
        status_->setText(locale_.translations().error().errorMessage(*status));
    }
}

}  // namespace drevik::screens
