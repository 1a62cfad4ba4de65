#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>

#include "components/kit/KitColours.h"
#include "components/kit/MaterialIcon.h"

class QPainter;

namespace drevik::components {

// An icon of the Material font in a size and a colour: what the kit draws wherever it shows an
// icon. A plain value; DVIconWidget puts one on screen.
class DVIcon {
public:
    DVIcon(MaterialIcon icon, int size = 24, QColor colour = colours::navy)
        : icon_(icon), size_(size), colour_(colour) {}

    MaterialIcon icon() const { return icon_; }
    int size() const { return size_; }
    QColor colour() const { return colour_; }

    DVIcon withColour(QColor colour) const { return DVIcon(icon_, size_, colour); }
    DVIcon withSize(int size) const { return DVIcon(icon_, size, colour_); }

    // Draws the glyph centred in `box`, turned by `degrees` (clockwise) about its centre.
    void paint(QPainter& painter, const QRectF& box, qreal degrees = 0) const;

    QPixmap pixmap(qreal devicePixelRatio = 1.0) const;
    QIcon toIcon() const;

    friend bool operator==(const DVIcon&, const DVIcon&) = default;

private:
    MaterialIcon icon_;
    int size_;
    QColor colour_;
};

}  // namespace drevik::components
