#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace drevik::components {

// The turning of the sync icon: one full turn counter-clockwise every 2 seconds, without end, but
// only while it is wanted and its widget is on screen, so that a hidden spinner costs nothing.
class SpinnerAnimation : public QObject {
    Q_OBJECT

public:
    // Repaints `widget` at each step; follows its showing and hiding.
    explicit SpinnerAnimation(QWidget* widget);

    // Whether the owner wants it turning (a button only while loading).
    void setWanted(bool wanted);
    bool isRunning() const;

    // The current rotation in degrees, clockwise (so it goes from 0 down to -360).
    qreal angle() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();

    QPointer<QWidget> widget_;
    QVariantAnimation animation_;
    bool wanted_ = true;
};

}  // namespace drevik::components
