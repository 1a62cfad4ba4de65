#include "components/kit/KitLabel.h"

#include <QLabel>
#include <QPalette>

#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"

namespace drevik::components {

QLabel* navyLabel(const QString& text, qreal pixelSize, QWidget* parent, QFont::Weight weight) {
    auto* label = new QLabel(text, parent);
    label->setFont(KitFonts::text(pixelSize, weight));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colours::navy);
    label->setPalette(palette);
    return label;
}

}  // namespace drevik::components
