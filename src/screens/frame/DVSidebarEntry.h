#pragma once

#include <QAbstractButton>

#include "screens/frame/NavItem.h"

namespace drevik::screens {

// One side-bar entry: its icon above its label, blue with a bar at the left edge when selected
// and grey otherwise, with a small cyan dot at the icon while a route of its mode runs.
class DVSidebarEntry : public QAbstractButton {
    Q_OBJECT

public:
    explicit DVSidebarEntry(NavItem item, QWidget* parent = nullptr);

    const NavItem& item() const { return item_; }
    void setItem(const NavItem& item);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

    QSize sizeHint() const override;

    static constexpr int kWidth = 62;
    static constexpr int kHeight = 65;
    static constexpr int kIconSize = 30;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    NavItem item_;
    bool selected_ = false;
    bool keyboardFocus_ = false;
};

}  // namespace drevik::screens
