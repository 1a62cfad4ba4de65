/*
 * Declares a square widget that joins a size and a colour with a spinner that supplies the
 * rotation.
 */
#pragma once

#include <QColor>
#include <QWidget>

#include "components/kit/KitColours.h"

namespace drevik::components {

class SpinnerAnimation;

// The sync icon turning while something is under way.
class DVLoadingIcon : public QWidget {
    Q_OBJECT

public:
    explicit DVLoadingIcon(int size = 24, QColor colour = colours::navy, QWidget* parent = nullptr);

    int iconSize() const { return size_; }
    QColor colour() const { return colour_; }
    void setColour(QColor colour);

    // Reports the spinner's own state; this class keeps no flag for it.
    bool isTurning() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int size_;
    QColor colour_;
    // Assigned in the constructor's body, so it must not be used before that.
    SpinnerAnimation* spinner_;
};

}  // namespace drevik::components
