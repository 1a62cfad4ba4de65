#pragma once

#include <QWidget>

namespace drevik::components {

class SpinnerAnimation;

enum class DVStatusIndicatorState { active, inactive, loading };

// The route status dot: cyan while active, light grey while inactive, a navy spinner while
// something is under way.
class DVStatusIndicator : public QWidget {
    Q_OBJECT

public:
    explicit DVStatusIndicator(int size, DVStatusIndicatorState state, QWidget* parent = nullptr);

    DVStatusIndicatorState state() const { return state_; }
    void setState(DVStatusIndicatorState state);
    int indicatorSize() const { return size_; }
    bool isTurning() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int size_;
    DVStatusIndicatorState state_;
    SpinnerAnimation* spinner_;
};

}  // namespace drevik::components
