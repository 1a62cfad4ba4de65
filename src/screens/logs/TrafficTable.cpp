/*
 * Turns grouped route runs into table cells, column titles and CSV fields, formatting on request
 * and caching nothing. The rows stay in a vector held elsewhere: setRows stores its address, and
 * rowCount, data and csvRow read through it, so the vector must live as long as the model points
 * at it. cellText gives the plain one-line text of a cell; data builds on it to answer display and
 * accessible text, the details button and the styled lines, which have a role of their own.
 */
#include "screens/logs/TrafficTable.h"

#include "components/kit/KitColours.h"
#include "i18n/LocaleSettings.h"
#include "screens/logs/LogFormat.h"
#include "screens/logs/LogTable.h"

namespace drevik::screens::logs {

namespace {
// servicesLines uses this limit both to stop naming and to count what is left, so the two add up
// to the number of services.
constexpr std::size_t kNamedServices = 3;
}  // namespace

TrafficTableModel::TrafficTableModel(const i18n::LocaleSettings& locale, QObject* parent)
    : QAbstractTableModel(parent), locale_(locale) {}

// Setting the same vector again is also the way to announce that its contents changed: the reset
// makes views drop their indexes and read afresh. The pointer changes between begin and end, so no
// view reads the new rows through an old index. Null empties the table.
void TrafficTableModel::setRows(const std::vector<exchange::GroupedRouteEntry>* rows) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

int TrafficTableModel::rowCount(const QModelIndex& parent) const {
    // The condition groups as (valid parent or no rows) ? 0 : size. Cells have no children, so a
    // valid parent answers 0.
    return parent.isValid() || !rows_ ? 0 : static_cast<int>(rows_->size());
}

int TrafficTableModel::columnCount(const QModelIndex& parent) const {
    // count closes the Column enum, so it equals the number of real columns: routeId is 0, details
    // is 8 and count is 9.
    return parent.isValid() ? 0 : count;
}

QStringList TrafficTableModel::servicesLines(const i18n::Translations& texts,
                                             const exchange::GroupedRouteEntry& row) {
    // A result of one line means that there are no services. data relies on this, since the path
    // below returns at least two lines.
    if (row.services.empty()) {
        return {QStringLiteral("-")};
    }
    QStringList names;
    for (std::size_t i = 0; i < row.services.size() && i < kNamedServices; ++i) {
        names.append(QString::fromStdString(row.services[i].first));
    }
    const auto audit = texts.auditLog();
    QStringList lines{audit.servicesCount(static_cast<qint64>(row.services.size())),
                      names.join(QStringLiteral(", "))};
    // Five services give a count line for 5, the first three names, and a last line for the 2 left
    // over. Exactly three services give no last line.
    if (row.services.size() > kNamedServices) {
        lines.append(audit.moreServices(static_cast<qint64>(row.services.size() - kNamedServices)));
    }
    return lines;
}

QString TrafficTableModel::cellText(const exchange::GroupedRouteEntry& row, int column) const {
    const auto audit = locale_.translations().auditLog();
    switch (column) {
        case routeId:
            return QString::number(row.routeId);
        case publicIp:
            return QString::fromStdString(row.holonode);
        case timeRange:
            return formatTime(row.start) + QStringLiteral(" \u2192 ") + formatTime(row.end);
        case duration:
            return formatDuration(row.durationMs());
        case download:
            return formatBytes(row.download);
        case upload:
            return formatBytes(row.upload);
        case total:
            return formatBytes(row.total());
        case services:
            return servicesLines(locale_.translations(), row).join(QStringLiteral(", "));
        case details:
            // The route's id is part of the text so that one row's button can be told from
            // another's when it is read aloud.
            return audit.viewDetails() + QStringLiteral(", ") + audit.routeId() + ' ' +
                   QString::number(row.routeId);
        default:
            return {};
    }
}

QVariant TrafficTableModel::data(const QModelIndex& index, int role) const {
    // Guards the vector access below: an index kept from before the rows were replaced may lie
    // past the end.
    if (!index.isValid() || !rows_ || index.row() >= rowCount()) {
        return {};
    }
    const exchange::GroupedRouteEntry& row = (*rows_)[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        // The details column shows a button, so its display text is empty while its accessible
        // text is still the full one.
        return column == details && role == Qt::DisplayRole ? QString() : cellText(row, column);
    }
    if (role == Qt::ToolTipRole && column == details) {
        return locale_.translations().auditLog().viewDetails();
    }
    if (role == roles::button && column == details) {
        return static_cast<int>(glyph::info);
    }
    // Styling travels in the lines role, so the remaining roles, such as font or alignment, get an
    // empty answer.
    if (role != roles::lines) {
        return {};
    }
    QList<CellLine> lines;
    const QColor grey = components::colours::disabledGrey;
    switch (column) {
        case routeId:
            lines.append({.text = cellText(row, column), .bold = true});
            break;
        case publicIp:
            lines.append({.text = cellText(row, column), .mono = true});
            break;
        case timeRange:
            lines.append({.text = formatTime(row.start), .small = true});
            // The middle of three stacked lines has no text, just an arrow from the start time
            // down to the end time. cellText puts the same range on one line.
            lines.append({.text = {},
                          .small = true,
                          .icon = components::MaterialIcon::arrowDownward,
                          .iconColour = grey});
            lines.append({.text = formatTime(row.end), .small = true});
            break;
        case download:
            lines.append({.text = cellText(row, column),
                          .icon = components::MaterialIcon::arrowDownward,
                          .iconColour = kDownBlue});
            break;
        case upload:
            lines.append({.text = cellText(row, column),
                          .icon = components::MaterialIcon::arrowUpward,
                          .iconColour = kUpGreen});
            break;
        case total:
            lines.append({.text = cellText(row, column), .bold = true});
            break;
        case services: {
            const QStringList texts = servicesLines(locale_.translations(), row);
            // A single line is the dash of a run without services. Past this point entries 0 and 1
            // exist, and a third one does when there are more than three services.
            if (texts.size() == 1) {
                lines.append({.text = texts.first(), .colour = grey});
                break;
            }
            lines.append({.text = texts[0], .bold = true});
            lines.append({.text = texts[1], .small = true});
            if (texts.size() > 2) {
                lines.append({.text = texts[2], .italic = true, .small = true, .colour = grey});
            }
            break;
        }
        default:
            lines.append({.text = cellText(row, column)});
            break;
    }
    return QVariant::fromValue(lines);
}

QVariant TrafficTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and the other roles keep Qt's own answers, such as row numbers counted from
    // 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const auto audit = locale_.translations().auditLog();
    switch (section) {
        case routeId:
            return audit.routeId();
        case publicIp:
            return audit.publicIp();
        case timeRange:
            return audit.timeRange();
        case duration:
            return audit.duration();
        case download:
            return audit.download();
        case upload:
            return audit.upload();
        case total:
            return audit.totalTraffic();
        case services:
            return audit.servicesVisited();
        case details:
            return audit.details();
        default:
            return {};
    }
}

QStringList TrafficTableModel::csvHeader() const {
    const auto audit = locale_.translations().auditLog();
    // Ten titles in the order in which csvRow fills its ten fields. A change to one list needs the
    // same change in the other.
    return {audit.routeUuid(),      audit.routeId(), audit.publicIp(),
            audit.startTime(),      audit.endTime(), QStringLiteral("%1 (s)").arg(audit.duration()),
            audit.download(),       audit.upload(),  audit.totalTraffic(),
            audit.servicesVisited()};
}

QStringList TrafficTableModel::csvRow(int index) const {
    // The index is not checked here: rows must have been set, and it must lie between 0 and
    // rowCount() - 1.
    const exchange::GroupedRouteEntry& row = (*rows_)[static_cast<std::size_t>(index)];
    QStringList visited;
    // Here the services are listed in full with their counts, without the limit used on screen, as
    // in "a (3); b (1)".
    for (const auto& [service, count] : row.services) {
        visited.append(QStringLiteral("%1 (%2)").arg(QString::fromStdString(service)).arg(count));
    }
    // The duration is divided down from milliseconds to match the "(s)" in its title. The 'f'
    // format with no decimals keeps traffic as plain digits: 1500000 stays 1500000 and does not
    // become 1.5e+06.
    return {QString::fromStdString(row.routeUuid),
            QString::number(row.routeId),
            QString::fromStdString(row.holonode),
            formatTime(row.start),
            formatTime(row.end),
            QString::number(row.durationMs() / 1000),
            QString::number(row.download, 'f', 0),
            QString::number(row.upload, 'f', 0),
            QString::number(row.total(), 'f', 0),
            visited.join(QStringLiteral("; "))};
}

}  // namespace drevik::screens::logs
