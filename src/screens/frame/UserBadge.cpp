/*
 * Paints a user's initial on a round gradient badge with the name beside it. The name is set at
 * construction, and both the size hint and the painting are worked out from it with the same
 * paddings, so the two must change together.
 */
#include "screens/frame/UserBadge.h"

#include <QFontMetrics>

#include <QPainter>
#include <algorithm>

#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitSetup.h"

namespace drevik::screens {

namespace {
constexpr int kPadding = 20;
constexpr int kVerticalPadding = 14;
constexpr int kBadgeGap = 12;
}  // namespace

UserBadge::UserBadge(const QString& name, QWidget* parent) : QWidget(parent), name_(name) {
    components::ensureKitReady();
    setAccessibleName(name);
    // 20 * 2 + 40 + 12 + 60 = 152: even at its narrowest the badge keeps 60 pixels for the name.
    setMinimumWidth(kPadding * 2 + kBadgeSize + kBadgeGap + 60);
}

QString UserBadge::initialOf(const QString& name) {
    const QString trimmed = name.trimmed();
    // Trimming comes first, so a name of blanks alone also gives "U" and leading blanks never end
    // up on the badge.
    return trimmed.isEmpty() ? QStringLiteral("U") : trimmed.left(1).toUpper();
}

QSize UserBadge::sizeHint() const {
    const QFontMetrics metrics(components::KitFonts::text(14, QFont::DemiBold));
    // A name 300 pixels wide counts as 200, giving 20 + 40 + 12 + 200 + 20 = 292; the height is 40
    // + 28 = 68.
    return {kPadding + kBadgeSize + kBadgeGap + std::min(metrics.horizontalAdvance(name_), 200) +
                kPadding,
            kBadgeSize + 2 * kVerticalPadding};
}

void UserBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF badge(kPadding, (height() - kBadgeSize) / 2.0, kBadgeSize, kBadgeSize);
    QLinearGradient fill(badge.topLeft(), badge.bottomRight());
    fill.setColorAt(0, components::colours::cyan);
    fill.setColorAt(1, components::colours::gradientBlue);
    // No pen, so the circle has no outline; the letter needs one, which is why a pen is set again
    // after the ellipse.
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(badge);
    painter.setPen(components::colours::white);
    painter.setFont(components::KitFonts::text(17, QFont::Bold));
    painter.drawText(badge, Qt::AlignCenter, initialOf(name_));

    const QFont font = components::KitFonts::text(14, QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(components::colours::navy);
    const int textLeft = kPadding + kBadgeSize + kBadgeGap;
    const QRect textBox(textLeft, 0, width() - textLeft - kPadding, height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(name_, Qt::ElideRight, textBox.width()));
}

}  // namespace drevik::screens
