#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace drevik::components {

// The pages' plain text: a label in the kit's text font at `pixelSize`, navy, wrapping at its
// width.
QLabel* navyLabel(const QString& text, qreal pixelSize, QWidget* parent,
                  QFont::Weight weight = QFont::Normal);

}  // namespace drevik::components
