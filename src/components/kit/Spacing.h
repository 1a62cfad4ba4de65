#pragma once

#include <QWidget>

namespace drevik::components {

// A fixed empty gap between controls; one of its sides is 0.
class Spacing : public QWidget {
    Q_OBJECT

public:
    Spacing(int width, int height, QWidget* parent = nullptr);

    static Spacing* vertical(int height, QWidget* parent = nullptr) {
        return new Spacing(0, height, parent);
    }
    static Spacing* horizontal(int width, QWidget* parent = nullptr) {
        return new Spacing(width, 0, parent);
    }
};

}  // namespace drevik::components
