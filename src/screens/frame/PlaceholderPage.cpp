/*
 * Shows one bold title at the top of a page that is otherwise blank; the label itself holds the
 * title, so title() reads it back from there.
 */
#include "screens/frame/PlaceholderPage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitSetup.h"

namespace drevik::screens {

PlaceholderPage::PlaceholderPage(const QString& title, QWidget* parent) : QWidget(parent) {
    components::ensureKitReady();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 28, 32, 28);
    title_ = new QLabel(title, this);
    title_->setFont(components::KitFonts::text(22, QFont::Bold));
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, components::colours::navy);
    title_->setPalette(palette);
    column->addWidget(title_);
    // Takes up the spare height, without which the title would be centred vertically.
    column->addStretch(1);
}

QString PlaceholderPage::title() const {
    return title_->text();
}

}  // namespace drevik::screens
