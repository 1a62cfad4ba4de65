#pragma once

#include <QAbstractTableModel>

#include <optional>
#include <string>
#include <vector>

#include "screens/services/ServiceRowView.h"

namespace drevik::providers {
class AppContext;
}

namespace drevik::screens {

// The services table's rows, in the services' order, each as the table shows it. A route's
// change re-derives the one row of the service that holds the route; any other change of the
// controller re-derives the rows and reports only those that show something else, so the page
// makes again only the rows that changed; services that come or go reset the model.
class AnonymisationServiceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit AnonymisationServiceModel(providers::AppContext& context, QObject* parent = nullptr);

    // Every row derived again (the language changed).
    void reload();

    const ServiceRowView& rowView(int row) const { return rows_.at(std::size_t(row)); }
    std::optional<int> rowIndexOf(const std::string& key) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void sync();
    void refreshRoute(int routeId);
    void refreshRow(int row, const anonymisationServiceTexts::NodeLookup& nodes);

    providers::AppContext& context_;
    std::vector<ServiceRowView> rows_;
};

}  // namespace drevik::screens
