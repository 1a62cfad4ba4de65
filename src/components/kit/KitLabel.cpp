/*
 * Builds labels by setting a kit font and a text colour on a new widget, which belongs to `parent`
 * when there is one.
 */
#include "components/kit/KitLabel.h"

#include <QLabel>
#include <QPalette>

#include "components/kit/DVFittedText.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"

namespace drevik::components {

QLabel* navyLabel(const QString& text, qreal pixelSize, QWidget* parent, QFont::Weight weight) {
    auto* label = new QLabel(text, parent);
    label->setFont(KitFonts::text(pixelSize, weight));
    label->setWordWrap(true);
    // Changes a copy of the label's own palette, so the roles other than the text colour stay as
    // they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colours::navy);
    label->setPalette(palette);
    return label;
}

DVFittedText* fittedLabel(const QString& text, qreal pixelSize, QWidget* parent, QColor colour) {
    auto* label = new DVFittedText(parent);
    label->setFont(KitFonts::text(pixelSize));
    QPalette palette = label->palette();
    // A default-constructed QColor is invalid, which is how a caller that names no colour gets
    // navy.
    palette.setColor(QPalette::WindowText, colour.isValid() ? colour : colours::navy);
    label->setPalette(palette);
    label->setFullText(text);
    return label;
}

}  // namespace drevik::components
