#pragma once

#include <QColor>
#include <QWidget>

namespace drevik::components {

// A rounded outline drawn above its parent's children (a parent paints below them), covering
// the whole parent and letting every click through.
class RoundedBorderOverlay : public QWidget {
    Q_OBJECT

public:
    RoundedBorderOverlay(QColor colour, qreal width, qreal radius, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    qreal width_;
    qreal radius_;
};

}  // namespace drevik::components
