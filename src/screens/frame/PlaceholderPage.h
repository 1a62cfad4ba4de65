#pragma once

#include <QWidget>

class QLabel;

namespace drevik::screens {

// A mode page that is not built yet: its title at the top of an otherwise empty page.
class PlaceholderPage : public QWidget {
    Q_OBJECT

public:
    explicit PlaceholderPage(const QString& title, QWidget* parent = nullptr);

    QString title() const;

private:
    QLabel* title_;
};

}  // namespace drevik::screens
