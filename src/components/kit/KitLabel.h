#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace drevik::components {

// The pages' plain text: a label in the kit's text font at `pixelSize`, navy, wrapping at its
// width.
QLabel* navyLabel(const QString& text, qreal pixelSize, QWidget* parent,
                  QFont::Weight weight = QFont::Normal);

class DVFittedText;
// A table cell's text in the kit's text font at `pixelSize`: broken into lines and ended with an
// ellipsis where its cell is too small, the full text in its tool tip.
DVFittedText* fittedLabel(const QString& text, qreal pixelSize, QWidget* parent,
                          QColor colour = QColor());

}  // namespace drevik::components
