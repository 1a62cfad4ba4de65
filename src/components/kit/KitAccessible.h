#pragma once

#include <QAccessibleWidget>

namespace drevik::components {

class DVButton;
class DVCheckbox;
class DVIconButton;

// A DVButton: a push button (a link for links) named by its label, unavailable while disabled or
// loading, and busy while loading.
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

// A DVCheckbox: a check box with its checked state; pressing or toggling flips it.
class DVCheckboxAccessible : public QAccessibleWidget {
public:
    explicit DVCheckboxAccessible(DVCheckbox* box);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

// An icon-only button: a push button (a toggle when checkable) named by its accessible name.
class DVIconButtonAccessible : public QAccessibleWidget {
public:
    explicit DVIconButtonAccessible(DVIconButton* button);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

// Something that only shows a state: the status dot and the loading icon. Busy while turning.
class KitIndicatorAccessible : public QAccessibleWidget {
public:
    KitIndicatorAccessible(QWidget* widget, QAccessible::Role role);

    QAccessible::State state() const override;
};

// The header row of a data table while it has the keyboard: named by the column the keyboard is
// on; pressing it sorts by that column.
class DVDataTableHeaderAccessible : public QAccessibleWidget {
public:
    explicit DVDataTableHeaderAccessible(QWidget* header);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

// A row of a choice list: a list item named by the text it shows, selected when it is the
// current choice; pressing it chooses it.
class ChoiceRowAccessible : public QAccessibleWidget {
public:
    explicit ChoiceRowAccessible(QWidget* row);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

}  // namespace drevik::components
