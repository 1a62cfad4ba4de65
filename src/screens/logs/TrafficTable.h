#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "exchange/AuditLogData.h"

namespace drevik::i18n {
class LocaleSettings;
}

namespace drevik::screens::logs {

// The runs of the traffic log as table rows; cells are formatted when drawn.
class TrafficTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        routeId,
        publicIp,
        timeRange,
        duration,
        download,
        upload,
        total,
        services,
        details,
        count
    };

    explicit TrafficTableModel(const i18n::LocaleSettings& locale, QObject* parent = nullptr);
    void setRows(const std::vector<exchange::GroupedRouteEntry>* rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The header and the cells of a row as CSV fields: times formatted, numbers bare.
    QStringList csvHeader() const;
    QStringList csvRow(int row) const;

    // "N service(s)", up to three names, "+ N more": the lines of the services cell.
    static QStringList servicesLines(const i18n::Translations& texts,
                                     const exchange::GroupedRouteEntry& row);

private:
    QString cellText(const exchange::GroupedRouteEntry& row, int column) const;

    const i18n::LocaleSettings& locale_;
    const std::vector<exchange::GroupedRouteEntry>* rows_ = nullptr;
};

}  // namespace drevik::screens::logs
