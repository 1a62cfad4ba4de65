#pragma once

#include <QWidget>

namespace drevik::screens {

// The main view's frame: the top bar across the full width; below it the side bar at the left
// and the content filling the rest, on white.
class LayoutMain : public QWidget {
    Q_OBJECT

public:
    // Takes ownership of the three parts.
    LayoutMain(QWidget* topbar, QWidget* sidebar, QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }

private:
    QWidget* content_;
};

}  // namespace drevik::screens
