/*
 * Presents the controller's shown entries to a Qt table view and as CSV rows without keeping
 * copies of them. refresh() takes over the row count, and later calls fetch an entry by its row
 * and format it on the spot. cellText() is the common source of cell wording: data() reshapes it
 * into styled lines, plain text or accessible text, and csvRow() reuses it for some fields. The
 * controller decides order and filter, so refresh() has to run after the shown list changes and
 * before a view asks for cells again.
 */
#include "screens/logs/ActionTableModel.h"

#include "components/kit/DVIcon.h"
#include "components/kit/KitColours.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/LogActionText.h"
#include "screens/logs/LogFormat.h"
#include "screens/logs/LogTable.h"

namespace drevik::screens::logs {

namespace {
using components::colours::disabledGrey;
using exchange::ActionSortColumn;
using models::LogAction;
const QColor kGreen = components::colours::successGreen;
const QColor kRed = components::colours::failureRed;
const QColor kBlue = components::colours::infoBlue;
const QColor kTeal = components::colours::changeTeal;
const QColor kGrey = components::colours::neutralGrey;
const QColor kOrange = components::colours::warningOrange;

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new action; a value outside the listed ones ends up with the grey sync tag.
CellTag actionTag(const i18n::Translations& texts, LogAction action) {
    const QString text = providers::actionText(texts, action);
    switch (action) {
        case LogAction::routeCreated:
            return {text, glyph::addCircle, kGreen};
        case LogAction::routeDeleted:
            return {text, glyph::bin, kRed};
        case LogAction::routeEdited:
            return {text, glyph::edit, kBlue};
        case LogAction::routeStarted:
            return {text, glyph::play, kTeal};
        case LogAction::routeConnected:
            return {text, glyph::chain, kTeal};
        case LogAction::routeStopped:
            return {text, glyph::stop, kGrey};
        case LogAction::routeFailed:
            return {text, components::MaterialIcon::error, kRed};
        case LogAction::routeReconnecting:
        case LogAction::routeRefreshing:
            return {text, components::MaterialIcon::sync, kOrange};
    }
    return {text, components::MaterialIcon::sync, kGrey};
}

}  // namespace

ActionTableModel::ActionTableModel(providers::AppContext& context,
                                   const providers::ActionLogsController& logs, QObject* parent)
    : QAbstractTableModel(parent), context_(context), logs_(logs) {}

// Caches the row count between the two reset calls, since a view must not see rowCount() change
// outside them. The number stays the model's limit until the next call, even if the controller's
// list has changed meanwhile.
void ActionTableModel::refresh() {
    beginResetModel();
    rows_ = static_cast<int>(logs_.shown().size());
    endResetModel();
}

int ActionTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int ActionTableModel::columnCount(const QModelIndex& parent) const {
    // The enumerator count equals the number of columns only while it stays last: details is 8 and
    // count is 9. A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : count;
}

// Columns from dataSource on yield nullopt, which headerData() takes as a header without a sort
// icon.
std::optional<ActionSortColumn> ActionTableModel::sortColumnOf(int section) {
    switch (section) {
        case timestamp:
            return ActionSortColumn::timestamp;
        case action:
            return ActionSortColumn::action;
        case route:
            return ActionSortColumn::route;
        case mode:
            return ActionSortColumn::mode;
        case user:
            return ActionSortColumn::user;
        default:
            return std::nullopt;
    }
}

// An empty route name comes back empty, while an empty data source or filter becomes a dash.
QString ActionTableModel::cellText(const models::ActionLog& entry, int column) const {
    const auto audit = context_.locale().translations().auditLog();
    auto orDash = [](const std::string& text) {
        return text.empty() ? QStringLiteral("-") : QString::fromStdString(text);
    };
    switch (column) {
        case timestamp:
            return exchange::formatLogTime(entry.timestamp);
        case action:
            return providers::actionText(context_.locale().translations(), entry.action);
        case route:
            return QString::fromStdString(entry.route.name);
        case mode:
            return modeText(context_.locale().translations(), entry.connectionMode);
        case user:
            return logs_.userText(entry);
        case dataSource:
            return orDash(entry.route.dataSource);
        case filter:
            return orDash(entry.route.dataSourceFilter);
        case changes: {
            if (!entry.changes || entry.changes->empty()) {
                return QStringLiteral("-");
            }
            // Builds two lines in one string, which data() splits again: with 3 changes and
            // features a and b, the count text for 3, a line break, then "a, b". Without features
            // the second line is empty but the break is still there.
            QStringList features;
            for (const std::string& feature :
                 entry.impactedFeatures.value_or(std::vector<std::string>{})) {
                features.append(QString::fromStdString(feature));
            }
            return audit.changesCount(static_cast<qint64>(entry.changes->size())) + '\n' +
                   features.join(QStringLiteral(", "));
        }
        case details:
            // The route makes the button's accessible text differ by row; an entry with no route
            // name and the id 7 ends in "#7" instead.
            return audit.viewFullDetails() + QStringLiteral(", ") +
                   QString::fromStdString(entry.route.name.empty() ? "#" + entry.route.id
                                                                   : entry.route.name);
        default:
            return {};
    }
}

QVariant ActionTableModel::data(const QModelIndex& index, int role) const {
    // A row at or past the cached count is refused here, so shownEntry() gets a row the list holds
    // as long as the list has not shrunk since refresh().
    if (!index.isValid() || index.row() >= rows_) {
        return {};
    }
    const models::ActionLog& entry = logs_.shownEntry(index.row());
    const int column = index.column();
    if (role == Qt::AccessibleTextRole) {
        QString text = cellText(entry, column);
        if (column == route) {
            text += QStringLiteral(", ID: ") + QString::fromStdString(entry.route.id);
        }
        text.replace('\n', QStringLiteral(", "));
        // A blank cell still reads as something.
        return text.isEmpty() ? QStringLiteral("-") : text;
    }
    if (role == Qt::DisplayRole) {
        // The details cell is drawn as a button rather than words, so its text goes to the
        // accessible role and stays out of the display role.
        return column == details ? QString() : cellText(entry, column);
    }
    if (role == Qt::ToolTipRole && column == details) {
        return context_.locale().translations().auditLog().viewFullDetails();
    }
    if (role == roles::button && column == details) {
        return static_cast<int>(glyph::info);
    }
    if (role == roles::tag && column == action) {
        return QVariant::fromValue(actionTag(context_.locale().translations(), entry.action));
    }
    if (role != roles::lines) {
        return {};
    }
    QList<CellLine> lines;
    switch (column) {
        case route:
            lines.append({.text = cellText(entry, column), .bold = true});
            lines.append({.text = QStringLiteral("ID: ") + QString::fromStdString(entry.route.id),
                          .small = true,
                          .colour = disabledGrey});
            break;
        case filter: {
            const QString text = cellText(entry, column);
            // At most two lines.
            lines.append({.text = text.left(40)});
            // The second line takes whatever is left: 55 characters become 40 and 15, and 100
            // become 40 and 60.
            if (text.size() > 40) {
                lines.append({.text = text.mid(40)});
            }
            break;
        }
        case changes: {
            const QStringList parts = cellText(entry, column).split('\n');
            // A single part is the dash for an entry without changes; with changes cellText() puts
            // in a line break, so parts[1] exists.
            if (parts.size() == 1) {
                lines.append({.text = parts.first()});
                break;
            }
            lines.append({.text = parts[0], .colour = kBlue});
            lines.append({.text = parts[1], .small = true, .colour = disabledGrey});
            break;
        }
        default:
            lines.append({.text = cellText(entry, column)});
            break;
    }
    return QVariant::fromValue(lines);
}

QVariant ActionTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        return {};
    }
    const auto texts = context_.locale().translations();
    const auto audit = texts.auditLog();
    const std::optional<ActionSortColumn> sorts = sortColumnOf(section);
    // Only sortable headers get past this test; the active one shows the direction, the rest the
    // grey unfold icon.
    if (role == Qt::DecorationRole && sorts) {
        if (*sorts == logs_.sortColumn()) {
            return components::DVIcon(logs_.ascending() ? components::MaterialIcon::arrowUpward
                                                        : components::MaterialIcon::arrowDownward,
                                      16, components::colours::cyan)
                .pixmap();
        }
        return components::DVIcon(glyph::unfoldMore, 16, disabledGrey).pixmap();
    }
    if (role == Qt::ForegroundRole && sorts && *sorts == logs_.sortColumn()) {
        return components::colours::cyan;
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
        return {};
    }
    switch (section) {
        case timestamp:
            return audit.timestamp();
        case action:
            return audit.action();
        case route:
            return audit.routeOrServiceName();
        case mode:
            return audit.mode();
        case user:
            return audit.user();
        case dataSource:
            return audit.dataSource();
        case filter:
            return audit.filter();
        case changes:
            return audit.changes();
        case details:
            return audit.details();
        default:
            return {};
    }
}

// The 11 titles must stay in step with the values of csvRow(), position by position. They differ
// from the table: the route's name and ID get a column each, status and errors are added, and the
// details button has none.
QStringList ActionTableModel::csvHeader() const {
    const auto audit = context_.locale().translations().auditLog();
    return {audit.timestamp(), audit.action(), audit.route(),      QStringLiteral("ID"),
            audit.mode(),      audit.user(),   audit.dataSource(), audit.filter(),
            audit.changes(),   audit.status(), audit.errors()};
}

// Data source and filter are taken raw, so an empty one stays empty rather than turning into the
// table's dash. No escaping happens here; csvCell() does that for a single field.
QStringList ActionTableModel::csvRow(int position) const {
    const models::ActionLog& entry = logs_.shownEntry(position);
    QStringList changed;
    // Each change becomes "field: change", joined by "; " below. value_or() returns a temporary
    // that the loop keeps alive, so the bound references stay valid until it ends.
    for (const auto& [field, change] :
         entry.changes.value_or(std::vector<std::pair<std::string, models::ChangeDetail>>{})) {
        changed.append(QString::fromStdString(field + ": " + change.toString()));
    }
    return {cellText(entry, timestamp),
            cellText(entry, action),
            QString::fromStdString(entry.route.name),
            QString::fromStdString(entry.route.id),
            cellText(entry, mode),
            cellText(entry, user),
            QString::fromStdString(entry.route.dataSource),
            QString::fromStdString(entry.route.dataSourceFilter),
            changed.join(QStringLiteral("; ")),
            QString::fromUtf8(models::wireName(entry.status)),
            QString::fromStdString(entry.error.value_or(std::string()))};
}

}  // namespace drevik::screens::logs
