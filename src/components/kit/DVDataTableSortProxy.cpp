#include "components/kit/DVDataTableSortProxy.h"

#include "components/kit/DVDataTableModel.h"

namespace drevik::components {

DVDataTableSortProxy::DVDataTableSortProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    setDynamicSortFilter(false);
    setSortRole(DVDataTableModel::SortTextRole);
}

bool DVDataTableSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QString a = sortKey(left.data(DVDataTableModel::SortTextRole).toString());
    const QString b = sortKey(right.data(DVDataTableModel::SortTextRole).toString());
    return a.compare(b, Qt::CaseSensitive) < 0;
}

}  // namespace drevik::components
