#include "screens/frame/LayoutCentered.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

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

void LayoutCentered::resizeEvent(QResizeEvent* event) {
    background_ = QPixmap();
    QWidget::resizeEvent(event);
}

void LayoutCentered::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (background_.isNull() && !size().isEmpty()) {
        background_ = components::KitAssets::renderCovering(components::KitAssets::background(),
                                                            size(), devicePixelRatioF());
    }
    painter.drawPixmap(0, 0, background_);
}

}  // namespace drevik::screens
