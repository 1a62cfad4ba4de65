#include "components/kit/DVModal.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitScrollBars.h"
#include "components/kit/KitSetup.h"

namespace drevik::components {
namespace {
constexpr int kTitlePadding = 16;
constexpr int kBottomPadding = 12;
}  // namespace

DVModal::DVModal(const QString& title, QWidget* body, QWidget* parent)
    : QWidget(parent), body_(body) {
    ensureKitReady();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    title_ = new QLabel(title, this);
    title_->setFont(KitFonts::text(20, QFont::Bold));
    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, colours::navy);
    title_->setPalette(palette);
    // The padding is the layout's: a label's own margins do not survive the style's polish.
    auto* titleBox = new QVBoxLayout;
    titleBox->setContentsMargins(kTitlePadding, kTitlePadding, kTitlePadding, kTitlePadding);
    titleBox->addWidget(title_);
    column->addLayout(titleBox);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setFocusPolicy(Qt::NoFocus);
    KitScrollBars::apply(scroll_);
    scroll_->setWidget(body);
    // The scroll area makes its widget opaque; the body sits on the panel's rounded white.
    body->setAutoFillBackground(false);
    column->addWidget(scroll_, 1);
    // Keeps the last line of the body clear of the rounded bottom corners.
    column->addSpacing(kBottomPadding);
    setMinimumWidth(kMinWidth);
    setAccessibleName(title);
}

QString DVModal::title() const {
    return title_->text();
}

void DVModal::setTitle(const QString& title) {
    title_->setText(title);
    setAccessibleName(title);
}

QSize DVModal::sizeHint() const {
    // A body of fixed size is that size, whatever its contents would like.
    const QSize bodySize =
        body_->sizeHint().boundedTo(body_->maximumSize()).expandedTo(body_->minimumSize());
    const int width = qMax(kMinWidth, bodySize.width());
    return {width, titleHeight(width) + bodySize.height() + kBottomPadding};
}

QSize DVModal::minimumSizeHint() const {
    return {kMinWidth, titleHeight(kMinWidth) + 40};
}

int DVModal::titleHeight(int width) const {
    return title_->heightForWidth(width - 2 * kTitlePadding) + 2 * kTitlePadding;
}

void DVModal::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(panel, colours::white);
}

}  // namespace drevik::components
