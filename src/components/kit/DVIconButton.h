#pragma once

#include <QAbstractButton>

#include "components/kit/DVIcon.h"

namespace drevik::components {

// A button that shows only an icon, such as the eye of a password field. Since nothing on it can
// be read, it always carries a name for screen readers.
class DVIconButton : public QAbstractButton {
    Q_OBJECT

public:
    DVIconButton(DVIcon icon, const QString& accessibleName, QWidget* parent = nullptr);

    DVIcon dvIcon() const { return icon_; }
    void setDvIcon(const DVIcon& icon);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    DVIcon icon_;
    bool keyboardFocus_ = false;
};

}  // namespace drevik::components
