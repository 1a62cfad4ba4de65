#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "models/ActionLog.h"

namespace drevik::i18n {
class Translations;
}

namespace drevik::screens::logs {

// Everything one action-log entry carries: who did what and when, the route's settings, its node
// constraints, the route as it ran, the changed fields and the error.
class LogDetailsDialog : public QWidget {
    Q_OBJECT
public:
    LogDetailsDialog(const models::ActionLog& entry, const i18n::Translations& texts,
                     QWidget* parent = nullptr);

    QString title() const { return title_; }
    // The titles of the sections shown, in order.
    QStringList sectionTitles() const { return sections_; }
    // A section's rows or lines as text, "label: value" each.
    QStringList sectionLines(const QString& title) const;
    QWidget* closeButton() const { return close_; }

    // The route's JSON written out: objects one level deep, lists as their length.
    static QStringList routeLines(const i18n::Translations& texts, const models::Json& route);
    // The route's name, or "Route #" and its id for a route without one.
    static QString routeName(const i18n::Translations& texts, const models::ActionLog& entry);

    QSize sizeHint() const override;

private:
    QString title_;
    QStringList sections_;
    QWidget* close_ = nullptr;
};

// Opens the details of `entry` over the window that holds `view`.
LogDetailsDialog* showLogDetails(QWidget* view, const models::ActionLog& entry,
                                 const i18n::Translations& texts);

}  // namespace drevik::screens::logs
