#pragma once

#include <QAbstractButton>

namespace drevik::screens {

// The top bar's button with the user's name: a white outline with fully rounded ends around a
// person icon and the name, all in white. Screen readers read the name.
class TopbarUserButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit TopbarUserButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int kHeight = 40;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool hovered_ = false;
    bool keyboardFocus_ = false;
};

}  // namespace drevik::screens
