#include "components/kit/DVDataTableSortProxy.h"

#include "components/kit/DVDataTableModel.h"

namespace drevik::components {

DVDataTableSortProxy::DVDataTableSortProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    setDynamicSortFilter(false);
    setSortRole(DVDataTableModel::SortTextRole);
}

bool DVDataTableSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    // The keys are read straight from the model, without a copy per comparison: sorting tens of
    // thousands of rows stays quick.
    const auto* model = qobject_cast<const DVDataTableModel*>(sourceModel());
    if (!model) {
        return sortKey(left.data(DVDataTableModel::SortTextRole).toString()) <
               sortKey(right.data(DVDataTableModel::SortTextRole).toString());
    }
    return model->sortKey(left.row(), left.column()) < model->sortKey(right.row(), right.column());
}

}  // namespace drevik::components
