#include "screens/frame/DVTopbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "components/kit/KitAssets.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitSetup.h"
#include "i18n/LocaleSettings.h"
#include "screens/frame/TopbarMenu.h"
#include "screens/frame/TopbarUserButton.h"

namespace drevik::screens {

namespace {
// The logo's picture is 350 by 100; at 139 wide it is 40 high.
constexpr int kLogoHeight = 40;
// Room around the row, and the row's own inset at either end.
constexpr int kOuter = 15;
constexpr int kInner = 10;
// Where the menu's top right corner sits from the button's bottom right.
constexpr int kMenuLeftOfRight = 20;
constexpr int kMenuBelow = 5;
}  // namespace

DVTopbar::DVTopbar(const i18n::LocaleSettings& locale, bool hidden, QWidget* parent)
    : QWidget(parent), locale_(locale), hidden_(hidden) {
    components::ensureKitReady();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (hidden_) {
        // A desktop window has no system inset above its content.
        setFixedHeight(0);
        return;
    }
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    // A 40-high button leaves 8 above and below in the 56-high bar.
    row->setContentsMargins(kOuter + kInner, (kHeight - 40) / 2, kOuter + kInner,
                            (kHeight - 40) / 2);
    row->setSpacing(0);
    logo_ = new QLabel(this);
    logo_->setFixedSize(kLogoWidth, kLogoHeight);
    logo_->setPixmap(components::KitAssets::render(components::KitAssets::logoWhiteOnDark(),
                                                   QSize(kLogoWidth, kLogoHeight),
                                                   devicePixelRatioF()));
    logo_->setAccessibleName("Drevik ORLU");
    row->addWidget(logo_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    userButton_ = new TopbarUserButton(this);
    row->addWidget(userButton_, 0, Qt::AlignVCenter);
    connect(userButton_, &TopbarUserButton::clicked, this, [this] { openMenu(); });
}

QString DVTopbar::userName() const {
    return userButton_ ? userButton_->text() : QString();
}

void DVTopbar::setUserName(const QString& name) {
    if (!userButton_ || userButton_->text() == name) {
        return;
    }
    userButton_->setText(name);
    userButton_->updateGeometry();
}

TopbarMenu* DVTopbar::openMenu() {
    if (!userButton_) {
        return nullptr;
    }
    if (menu_) {
        menu_->close();
    }
    menu_ = new TopbarMenu(
        locale_, userButton_->text(),
        [this](DVTopbarItem item) {
            if (onItem_) {
                onItem_(item);
            }
        },
        this);
    const QPoint corner = userButton_->mapToGlobal(
        QPoint(userButton_->width() - kMenuLeftOfRight, userButton_->height() + kMenuBelow));
    menu_->popUpAt(corner);
    return menu_;
}

void DVTopbar::paintEvent(QPaintEvent*) {
    if (hidden_) {
        return;
    }
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, components::colours::topbarStart);
    gradient.setColorAt(1, components::colours::topbarEnd);
    painter.fillRect(rect(), gradient);
}

}  // namespace drevik::screens
