#pragma once

#include <QWidget>

namespace drevik::screens {

// A page of two columns: a panel 380 wide with a light border at its right, and the map (or
// whatever the page puts there) filling the rest.
class Layout2Columns : public QWidget {
    Q_OBJECT

public:
    // Takes ownership of both.
    Layout2Columns(QWidget* left, QWidget* right, QWidget* parent = nullptr);

    QWidget* left() const { return left_; }
    QWidget* right() const { return right_; }

    static constexpr int kLeftWidth = 380;
    static constexpr int kBorderWidth = 2;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* left_;
    QWidget* right_;
};

}  // namespace drevik::screens
