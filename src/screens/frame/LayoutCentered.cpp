/*
 * Centres the content over a picture that is read from a store or drawn off the GUI thread, and
 * adds the footer on request. Resizing and painting both ask renderBackground for a picture that
 * fits; it takes a stored one at once or starts a worker, whose result comes back through
 * rendering_ to takeBackground. background_ holds the last picture, and comparing its pixel size
 * with the one needed now decides whether to draw again.
 */
#include "screens/frame/LayoutCentered.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "components/kit/CoveringPictures.h"
#include "components/kit/KitAssets.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitSetup.h"
#include "screens/frame/FooterLink.h"

namespace drevik::screens {

namespace {
constexpr const char* kSeparator = "   |   ";
}

LayoutCentered::LayoutCentered(QWidget* content, bool showFooter, QWidget* parent)
    : QWidget(parent) {
    components::ensureKitReady();
    // Connected before the first setFuture, so no finish is missed; the slot runs on this widget's
    // thread, where a QPixmap may be made.
    connect(&rendering_, &QFutureWatcher<QImage>::finished, this, &LayoutCentered::takeBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, showFooter ? kFooterBottom : 16);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(content, 0, Qt::AlignHCenter);
    column->addStretch(1);
    if (!showFooter) {
        return;
    }
    footer_ = new QWidget(this);
    auto* row = new QHBoxLayout(footer_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QFont font = components::KitFonts::text(kFooterSize, QFont::Normal);
    QPalette palette = footer_->palette();
    palette.setColor(QPalette::WindowText, components::colours::footerGrey);
    footerText_ = new QLabel(footer_);
    footerText_->setFont(font);
    footerText_->setPalette(palette);
    auto* separator = new QLabel(kSeparator, footer_);
    separator->setFont(font);
    separator->setPalette(palette);
    separator->setAccessibleName(QString());
    languageLink_ = new FooterLink(components::colours::footerGrey, kFooterSize, footer_);
    // The callback is read at the click, so setOnLanguage may come after construction.
    connect(languageLink_, &FooterLink::clicked, this, [this] {
        if (onLanguage_) {
            onLanguage_();
        }
    });
    row->addWidget(footerText_);
    row->addWidget(separator);
    row->addWidget(languageLink_);
    column->addWidget(footer_, 0, Qt::AlignHCenter);
}

void LayoutCentered::setFooterText(const QString& text) {
    if (footerText_) {
        footerText_->setText(text);
    }
}

void LayoutCentered::setLanguageText(const QString& text) {
    if (languageLink_) {
        languageLink_->setText(text);
        languageLink_->updateGeometry();
    }
}

bool LayoutCentered::hasBackground() const {
    return !background_.isNull() && background_.size() == backgroundPixels();
}

// Device pixels: 1000 by 600 at a ratio of 1.5 gives 1500 by 900. The pictures from
// CoveringPictures have to come in exactly this size, or hasBackground stays false and
// takeBackground starts another.
QSize LayoutCentered::backgroundPixels() const {
    return size() * devicePixelRatioF();
}

void LayoutCentered::renderBackground() {
    if (rendering_.isRunning() || size().isEmpty() || hasBackground()) {
        return;
    }
    // A picture an earlier start stored is read at once: the first frame then shows it, and no
    // second frame is drawn for it.
    if (QImage kept = components::CoveringPictures::stored(components::KitAssets::background(),
                                                           size(), devicePixelRatioF());
        !kept.isNull()) {
        background_ = QPixmap::fromImage(std::move(kept));
        update();
        return;
    }
    // Size and ratio are copied in, so the worker does not touch the widget, which may be resized
    // or deleted meanwhile.
    rendering_.setFuture(QtConcurrent::run([area = size(), ratio = devicePixelRatioF()] {
        return components::CoveringPictures::covering(components::KitAssets::background(), area,
                                                      ratio);
    }));
}

void LayoutCentered::takeBackground() {
    const QImage picture = rendering_.result();
    if (picture.isNull()) {
        // An unreadable picture leaves the plain background; drawing it again would fail again.
        return;
    }
    background_ = QPixmap::fromImage(picture);
    if (!hasBackground()) {
        // The size changed while it was drawn: kept until the picture for the new size is ready.
        renderBackground();
        return;
    }
    update();
    // Announced only for a picture drawn by the worker; a stored one is set in renderBackground
    // without the signal.
    emit backgroundReady();
}

void LayoutCentered::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    renderBackground();
}

void LayoutCentered::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Asked here too because the device pixel ratio can change without a resize.
    renderBackground();
    if (background_.isNull()) {
        return;
    }
    // An earlier size's picture stays anchored where the new one will be: at the bottom centre.
    const QSizeF drawn = background_.deviceIndependentSize();
    // A picture 1200 by 800 left in a window of 1000 by 600 goes to x -100, y -200: the sides and
    // the top are cut off, the bottom stays.
    painter.drawPixmap(QPointF((width() - drawn.width()) / 2, height() - drawn.height()),
                       background_);
}

}  // namespace drevik::screens
