/*
 * Keeps a list of rule rows in step with the provider's rules and serves it to Qt views as a
 * table. Provider signals drive it: a replaced set rebuilds the rows under a model reset, while a
 * stored, removed or changed key touches one row. Destination texts take a slower path, awaited in
 * batches and written into the rows as they arrive, so a row derived in between keeps its old
 * text. The two paths meet in destinationsFrom_, which remembers the filters behind each received
 * text and so decides whether a rule must be asked for.
 */
#include "screens/platform/AnonymisationRuleModel.h"

#include "i18n/LocaleSettings.h"
#include "providers/AnonymisationPlatformProvider.h"
#include "providers/AppContext.h"
#include "providers/InvisibleAccessProvider.h"
#include "runtime/Detached.h"

#include <unordered_map>

namespace drevik::screens {

namespace {

constexpr std::size_t kDestinationBatch = 25;

}  // namespace

AnonymisationRuleModel::AnonymisationRuleModel(providers::AppContext& context, QObject* parent)
    : QAbstractTableModel(parent), context_(context), platform_(context.anonymisationPlatform()) {
    using Platform = providers::AnonymisationPlatformProvider;
    connect(&platform_, &Platform::rulesReplaced, this, &AnonymisationRuleModel::replaceAll);
    connect(&platform_, &Platform::ruleStored, this, &AnonymisationRuleModel::store);
    connect(&platform_, &Platform::ruleRemoved, this, &AnonymisationRuleModel::remove);
    connect(&platform_, &Platform::ruleStateChanged, this, &AnonymisationRuleModel::refresh);
    // Which rows can be ticked follows the first ticked rule's state.
    connect(&platform_, &Platform::selectionChanged, this, &AnonymisationRuleModel::refreshAll);
    // The node pools name the countries in the route texts.
    connect(&context.invisibleAccess(), &providers::InvisibleAccessProvider::changed, this,
            &AnonymisationRuleModel::refreshAll);
    // The provider may already hold rules, so the rows are filled now instead of at the next
    // rulesReplaced.
    replaceAll();
}

// With the remembered filters gone, replaceAll() finds no match for any rule and asks for all of
// them; the old texts stay in view because they are copied from rows_.
void AnonymisationRuleModel::reload() {
    destinationsFrom_.clear();
    replaceAll();
}

// Leaves rows_ alone; the caller inserts or swaps the result. For a key without a row, the
// destination text is whatever RuleRowView::of() gives.
RuleRowView AnonymisationRuleModel::derive(int key) const {
    RuleRowView row = RuleRowView::of(context_, key);
    // The shown destination text stays until the service has written the new one.
    if (const RuleRowView* shown = rowOfKey(key)) {
        row.destinations = shown->destinations;
    }
    return row;
}

void AnonymisationRuleModel::replaceAll() {
    std::vector<RuleRowView> rows;
    std::vector<int> asked;
    const auto& rules = platform_.platformRoutes();
    rows.reserve(rules.size());
    // The shown destination texts stay until the service has written new ones; found by key
    // once, not by a search per rule.
    std::unordered_map<int, QString> shownDestinations;
    for (const RuleRowView& shown : rows_) {
        shownDestinations.emplace(shown.key, shown.destinations);
    }
    for (const auto& [key, rule] : rules) {
        RuleRowView row = RuleRowView::of(context_, key);
        if (const auto shown = shownDestinations.find(key); shown != shownDestinations.end()) {
            row.destinations = shown->second;
        }
        rows.push_back(std::move(row));
        const auto from = destinationsFrom_.find(key);
        // An entry is written only when an answer arrives, so a rule still waiting for its first
        // text is asked for again here.
        if (from == destinationsFrom_.end() || from->second != rule.destinationFilters) {
            asked.push_back(key);
        }
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    // Asked only once the new rows are in place, because loadDestinations() drops an answer whose
    // key has no row.
    askDestinations(std::move(asked));
}

// Serves both an edited and a new rule. An edit needs its own request for the destination text,
// since refresh() carries the old one over.
void AnonymisationRuleModel::store(int key) {
    const auto* rule = platform_.rule(key);
    if (!rule) {
        return;
    }
    const auto from = destinationsFrom_.find(key);
    if (from == destinationsFrom_.end() || from->second != rule->destinationFilters) {
        askDestinations({key});
    }
    if (rowIndexOf(key)) {
        refresh(key);
        return;
    }
    // A new rule: at its place among the rules.
    int at = 0;
    // Only rules that already have a row are counted. With rules in the order 2, 5, 7, 9 and rows
    // for 2 and 9, storing 7 counts 2, passes over 5 and inserts at 1.
    for (const auto& [other, stored] : platform_.platformRoutes()) {
        if (other == key) {
            break;
        }
        if (rowIndexOf(other)) {
            ++at;
        }
    }
    beginInsertRows({}, at, at);
    rows_.insert(rows_.begin() + at, derive(key));
    endInsertRows();
}

void AnonymisationRuleModel::remove(int key) {
    const auto at = rowIndexOf(key);
    // Forgotten even when there is no row, so a rule stored later under the same key is asked for
    // afresh.
    destinationsFrom_.erase(key);
    if (!at) {
        return;
    }
    beginRemoveRows({}, *at, *at);
    rows_.erase(rows_.begin() + *at);
    endRemoveRows();
}

void AnonymisationRuleModel::refresh(int key) {
    const auto at = rowIndexOf(key);
    if (!at) {
        return;
    }
    RuleRowView row = derive(key);
    RuleRowView& shown = rows_[std::size_t(*at)];
    if (row == shown) {
        return;
    }
    shown = std::move(row);
    // The whole row is reported, columns 0 to 9, because one state change can alter several cells.
    emit dataChanged(index(*at, 0), index(*at, columnTotal - 1));
}

// Goes row by row without a model reset, so a view keeps its selection; refresh() ignores rules
// that have no row.
void AnonymisationRuleModel::refreshAll() {
    for (const auto& [key, rule] : platform_.platformRoutes()) {
        refresh(key);
    }
}

void AnonymisationRuleModel::askDestinations(std::vector<int> keys) {
    if (!keys.empty()) {
        runtime::runDetached(loadDestinations(std::move(keys)), "showing destination rules");
    }
}

// The keys are taken by value because the coroutine goes on after its caller has returned.
QCoro::Task<void> AnonymisationRuleModel::loadDestinations(std::vector<int> keys) {
    const runtime::Epoch::Ticket wanted = lifetime_.ticket();
    // What the texts are made from: a rule edited meanwhile has been asked for again.
    std::map<int, std::vector<models::DrevikPlatformDestinationConstraints>> asked;
    for (int key : keys) {
        if (const auto* rule = platform_.rule(key)) {
            asked[key] = rule->destinationFilters;
        }
    }
    // A few rules a request, the first rows first: the texts of a long list are written while
    // the table is already shown, and the first request costs little before it is.
    for (std::size_t from = 0; from < keys.size(); from += kDestinationBatch) {
        // For 60 keys the batches cover positions 0 to 24, 25 to 49 and 50 to 59; the minimum ends
        // the last one at the list's end.
        const std::vector<int> batch(
            keys.begin() + std::ptrdiff_t(from),
            keys.begin() + std::ptrdiff_t(std::min(keys.size(), from + kDestinationBatch)));
        const std::map<int, QString> written =
            co_await wanted(platform_.displayDestinationFilters(batch));
        for (const auto& [key, text] : written) {
            // Rules and rows may have changed during the wait, so both are looked up again instead
            // of being kept across it.
            const auto* rule = platform_.rule(key);
            const auto at = rowIndexOf(key);
            if (!rule || !at || rule->destinationFilters != asked[key]) {
                continue;
            }
            // Recorded even when the text turns out the same, otherwise the rule would be asked
            // for at each replacement.
            destinationsFrom_[key] = asked[key];
            RuleRowView& shown = rows_[std::size_t(*at)];
            if (shown.destinations != text) {
                shown.destinations = text;
                emit dataChanged(index(*at, destinations), index(*at, destinations));
            }
        }
    }
}

// The pointer goes stale as soon as rows_ is inserted into, erased from or replaced.
const RuleRowView* AnonymisationRuleModel::rowOfKey(int key) const {
    const auto at = rowIndexOf(key);
    return at ? &rows_[std::size_t(*at)] : nullptr;
}

std::optional<int> AnonymisationRuleModel::rowIndexOf(int key) const {
    for (std::size_t at = 0; at < rows_.size(); ++at) {
        if (rows_[at].key == key) {
            return int(at);
        }
    }
    return std::nullopt;
}

bool AnonymisationRuleModel::isValueColumn(int column) {
    return column == routeId || column == source || column == sourceFilter || column == startOnBoot;
}

QString AnonymisationRuleModel::valueText(const RuleRowView& row, int column) {
    switch (column) {
        case routeId:
            return QString::number(row.key);
        case status:
            return row.statusText;
        case name:
            return row.name;
        case source:
            return row.source;
        case sourceFilter:
            return row.sourceFilter;
        case destinations:
            return row.destinations;
        case route:
            return row.routeText;
        case actions:
            return row.connectLabel;
        case startOnBoot:
            return row.startOnBoot ? QStringLiteral("\u2713") : QString();
        // The tick column ends here with an empty text; data() gives its state through the check
        // role.
        default:
            return {};
    }
}

int AnonymisationRuleModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int AnonymisationRuleModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnTotal;
}

QVariant AnonymisationRuleModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnTotal) {
        return {};
    }
    const RuleRowView& row = rows_[std::size_t(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return valueText(row, index.column());
        case Qt::CheckStateRole:
            // An invalid value for the other columns keeps views from drawing a check box in them.
            return index.column() == tick ? QVariant(row.ticked ? Qt::Checked : Qt::Unchecked)
                                          : QVariant();
        default:
            return {};
    }
}

}  // namespace drevik::screens
