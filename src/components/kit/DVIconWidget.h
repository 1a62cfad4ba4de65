#pragma once

#include <QWidget>

#include "components/kit/DVIcon.h"

namespace drevik::components {

// One DVIcon on screen. Decorative unless given a name, which screen readers then read.
class DVIconWidget : public QWidget {
    Q_OBJECT

public:
    explicit DVIconWidget(DVIcon icon, QWidget* parent = nullptr);

    DVIcon icon() const { return icon_; }
    void setIcon(const DVIcon& icon);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DVIcon icon_;
};

}  // namespace drevik::components
