#pragma once

#include <QAbstractTableModel>

#include <QCoro/QCoroTask>
#include <map>
#include <optional>
#include <vector>

#include "models/DrevikPlatformDestinationConstraints.h"
#include "runtime/Epoch.h"
#include "screens/platform/RuleRowView.h"

namespace drevik::providers {
class AppContext;
class AnonymisationPlatformProvider;
}  // namespace drevik::providers

namespace drevik::screens {

// The rule table's rows, in the rules' order, each as the table shows it. It follows the
// controller's row-level changes: a rule stored or removed, one route's state, the ticks; a
// change re-derives the rows it touches and reports only those that show something else, so a
// route event costs one row, never the table. The destination rules' text comes from the service
// and is asked for again only for a rule whose destination rules changed.
class AnonymisationRuleModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        tick,
        status,
        routeId,
        name,
        source,
        sourceFilter,
        destinations,
        route,
        actions,
        startOnBoot,
        columnTotal
    };

    explicit AnonymisationRuleModel(providers::AppContext& context, QObject* parent = nullptr);

    // Every row derived again, in the current language, and the destination texts asked anew.
    void reload();

    const RuleRowView& rowView(int row) const { return rows_.at(std::size_t(row)); }
    const RuleRowView* rowOfKey(int key) const;
    std::optional<int> rowIndexOf(int key) const;
    // The plain value a column shows, for the columns the table draws as values.
    static QString valueText(const RuleRowView& row, int column);
    static bool isValueColumn(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RuleRowView derive(int key) const;
    void replaceAll();
    void store(int key);
    void remove(int key);
    // Derives one row again and reports it when it shows something else.
    void refresh(int key);
    void refreshAll();
    void askDestinations(std::vector<int> keys);
    QCoro::Task<void> loadDestinations(std::vector<int> keys);

    providers::AppContext& context_;
    providers::AnonymisationPlatformProvider& platform_;
    std::vector<RuleRowView> rows_;
    // The destination rules each shown text was made from; a rule whose rules differ is asked
    // for again.
    std::map<int, std::vector<models::DrevikPlatformDestinationConstraints>> destinationsFrom_;
    runtime::Epoch lifetime_{this};
};

}  // namespace drevik::screens
