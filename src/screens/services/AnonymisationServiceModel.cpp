/*
 * Keeps one derived ServiceRowView for each configured service and tells the attached view which
 * of them changed. Provider signals arrive at sync or refreshRoute, and both re-derive rows
 * through refreshRow, which reports a row only when it differs from the cached one. The cache must
 * keep the order of serviceConstraints(), since sync compares the two position by position and
 * falls back to reload when they disagree. Cell texts are then served from the cache without
 * asking the providers again.
 */
#include "screens/services/AnonymisationServiceModel.h"

#include "providers/AnonymisationServiceProvider.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "screens/services/AnonymisationServiceLeft.h"

namespace drevik::screens {

namespace {

// Both callables hold the provider by reference, so a lookup must not outlive it; the callers here
// build one for a pass and drop it.
anonymisationServiceTexts::NodeLookup nodesOf(const providers::InvisibleAccessProvider& access) {
    return {
        [&access](models::NodeRole role) -> const std::vector<models::DrevikNode>& {
            // The written return type keeps this a reference. A deduced one would copy the vector,
            // and the reference handed on would dangle.
            return access.nodePool(role);
        },
        [&access](const std::string& address) { return access.nodeByIP(address); },
    };
}

}  // namespace

AnonymisationServiceModel::AnonymisationServiceModel(providers::AppContext& context,
                                                     QObject* parent)
    : QAbstractTableModel(parent), context_(context) {
    connect(&context.anonymisationService(), &providers::AnonymisationServiceProvider::changed,
            this, &AnonymisationServiceModel::sync);
    connect(&context.global(), &providers::GlobalProvider::routeChanged, this,
            &AnonymisationServiceModel::refreshRoute);
    connect(&context.invisibleAccess(), &providers::InvisibleAccessProvider::changed, this,
            &AnonymisationServiceModel::sync);
    reload();
}

void AnonymisationServiceModel::reload() {
    const auto nodes = nodesOf(context_.invisibleAccess());
    std::vector<ServiceRowView> rows;
    for (const auto& [key, settings] : context_.anonymisationService().serviceConstraints()) {
        rows.push_back(ServiceRowView::of(context_, key, nodes));
    }
    // The new rows are derived beforehand, so the reset brackets nothing but the swap of the
    // cache.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void AnonymisationServiceModel::sync() {
    const auto& services = context_.anonymisationService().serviceConstraints();
    bool sameServices = services.size() == rows_.size();
    std::size_t at = 0;
    // Different sizes skip the loop, which keeps rows_[at] in range. Cached a, b, c against a, c,
    // b has equal sizes but stops at position 1 and reloads.
    for (auto it = services.begin(); sameServices && it != services.end(); ++it, ++at) {
        sameServices = it->first == rows_[at].key;
    }
    if (!sameServices) {
        reload();
        return;
    }
    const auto nodes = nodesOf(context_.invisibleAccess());
    for (int row = 0; row < rowCount(); ++row) {
        refreshRow(row, nodes);
    }
}

void AnonymisationServiceModel::refreshRoute(int routeId) {
    const auto& services = context_.anonymisationService().serviceConstraints();
    for (int row = 0; row < rowCount(); ++row) {
        const auto* settings = services.find(rows_[std::size_t(row)].key);
        // find gives null when a cached service has already gone; that row is left for sync to
        // remove.
        if (settings && settings->route && settings->route->id == routeId) {
            refreshRow(row, nodesOf(context_.invisibleAccess()));
        }
    }
}

void AnonymisationServiceModel::refreshRow(int row,
                                           const anonymisationServiceTexts::NodeLookup& nodes) {
    ServiceRowView now = ServiceRowView::of(context_, rows_[std::size_t(row)].key, nodes);
    if (now == rows_[std::size_t(row)]) {
        return;
    }
    rows_[std::size_t(row)] = std::move(now);
    // Which columns differ is not tracked, so the whole row is reported; the last index is
    // inclusive, hence the minus one.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

std::optional<int> AnonymisationServiceModel::rowIndexOf(const std::string& key) const {
    for (std::size_t at = 0; at < rows_.size(); ++at) {
        if (rows_[at].key == key) {
            return int(at);
        }
    }
    return std::nullopt;
}

int AnonymisationServiceModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent gets zero.
    return parent.isValid() ? 0 : int(rows_.size());
}

int AnonymisationServiceModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : AnonymisationServiceLeft::columnCount;
}

QVariant AnonymisationServiceModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) {
        return {};
    }
    const ServiceRowView& row = rows_[std::size_t(index.row())];
    using Column = AnonymisationServiceLeft::Column;
    switch (index.column()) {
        case Column::routeId:
            return anonymisationServiceTexts::shortId(row.key);
        case Column::tenant:
            return row.tenant;
        case Column::serviceInfo:
            return row.nickname;
        case Column::source:
            return row.source;
        case Column::sourceFilters:
            return row.sourceFilter;
        case Column::tunnelRoute:
            return row.tunnelText;
        case Column::privacyRoute:
            return row.privacyText;
        // Columns without a text of their own here, such as status and actions, yield an empty
        // value.
        default:
            return {};
    }
}

}  // namespace drevik::screens
