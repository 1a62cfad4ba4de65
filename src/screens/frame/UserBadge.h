#pragma once

#include <QWidget>

namespace drevik::screens {

// The menu's header: a round badge with the first letter of the user's name, then the name, cut
// with an ellipsis when it is too long.
class UserBadge : public QWidget {
    Q_OBJECT

public:
    explicit UserBadge(const QString& name, QWidget* parent = nullptr);

    QString name() const { return name_; }
    // The letter on the badge: the name's first, in upper case; "U" for an empty name.
    static QString initialOf(const QString& name);

    QSize sizeHint() const override;

    static constexpr int kBadgeSize = 40;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
};

}  // namespace drevik::screens
