#pragma once

#include <QAbstractButton>
#include <QColor>

#include "components/kit/MaterialIcon.h"

namespace drevik::screens {

// One entry of the top bar's menu: an icon and the text in one colour, and for an outside link a
// small open-in-new mark at the end.
class TopbarMenuEntry : public QAbstractButton {
    Q_OBJECT

public:
    TopbarMenuEntry(components::MaterialIcon icon, QColor colour, bool outsideLink,
                    QWidget* parent = nullptr);

    QColor colour() const { return colour_; }

    QSize sizeHint() const override;

    static constexpr int kHeight = 48;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    components::MaterialIcon icon_;
    QColor colour_;
    bool outsideLink_;
    bool hovered_ = false;
};

}  // namespace drevik::screens
