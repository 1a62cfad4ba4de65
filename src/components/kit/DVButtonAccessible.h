#pragma once

#include <QAccessibleWidget>

namespace drevik::components {

class DVButton;

// A DVButton: a push button (a link for links) named by its label, unavailable while disabled or
// loading, and busy while loading. A selector's value is the choice it shows.
class DVButtonAccessible : public QAccessibleWidget {
public:
    explicit DVButtonAccessible(DVButton* button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    DVButton* button() const;
};

}  // namespace drevik::components
