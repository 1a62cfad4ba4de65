#pragma once

#include <QAbstractButton>
#include <QColor>

namespace drevik::screens {

// A clickable bold text for light text on a dark band (the landing footer's "Change language"):
// underlined under the pointer or with the keyboard focus.
class FooterLink : public QAbstractButton {
    Q_OBJECT

public:
    FooterLink(QColor colour, int pixelSize, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFont font_() const;

    QColor colour_;
    int pixelSize_;
    bool hovered_ = false;
};

}  // namespace drevik::screens
