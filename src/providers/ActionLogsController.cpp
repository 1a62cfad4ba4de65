/*
 * Keeps the action log in layers: the entries with their keys, a sorted list of indexes over them,
 * and the filtered indexes that are shown. A load fetches the entries and has keys and order
 * computed as one job, then replaces the layers together; a new sort or filter only rebuilds index
 * lists from the held keys. Entry loads and directory requests run under separate epochs, so a
 * reload does not make a directory request stale.
 */
#include "providers/ActionLogsController.h"

#include "i18n/LocaleSettings.h"
#include "link/RPCClient.h"
#include "providers/AppContext.h"
#include "providers/LogActionText.h"
#include "providers/WebAuthenticationProvider.h"
#include "runtime/Detached.h"

namespace drevik::providers {

namespace {

// The job's result in one piece. The order holds positions in entries, so the three parts are only
// valid together.
struct SortedLog {
    std::vector<models::ActionLog> entries;
    exchange::ActionLogKeys keys;
    std::vector<int> order;
};

}  // namespace

ActionLogsController::ActionLogsController(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

QString ActionLogsController::userText(const models::ActionLog& entry) const {
    return exchange::formatUser(entry.user, context_.webAuthentication().username());
}

QCoro::Task<void> ActionLogsController::load() {
    // The ticket has to be taken after the advance; taken before it, this load would itself be
    // stale.
    epoch_.advance();
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    loading_ = true;
    error_.reset();
    emit changed();
    std::exception_ptr failure;
    try {
        std::vector<models::ActionLog> entries = co_await wanted(context_.rpc().getActionLogs());
        // Measured before the capture below moves the entries away; written as an argument beside
        // the lambda it might see an emptied vector, since the order of evaluating arguments is
        // unspecified.
        const bool large = entries.size() >= kOffThreadEntries;
        SortedLog sorted = co_await wanted(runAuditLogWork(
            large, [entries = std::move(entries), webUser = context_.webAuthentication().username(),
                    texts = context_.locale().translations(), column = sortColumn_,
                    ascending = ascending_]() mutable {
                SortedLog result;
                result.keys = exchange::actionLogKeys(
                    entries, webUser,
                    [&texts](models::LogAction action) { return actionText(texts, action); });
                // Moved only after the keys have been computed from the entries.
                result.entries = std::move(entries);
                result.order = exchange::sortActionLogs(result.keys, column, ascending);
                return result;
            }));
        entries_ = std::move(sorted.entries);
        keys_ = std::move(sorted.keys);
        order_ = std::move(sorted.order);
        // The filter is read after the waits, so text typed during the load is applied.
        shown_ = exchange::filterActionLogs(keys_, order_, filter_);
        countLevels();
    } catch (const runtime::WorkAbandoned&) {
        // Leaves past the code below: an abandoned load must not clear the loading flag or set an
        // error while a newer load is running.
        throw;
    } catch (...) {
        // The members are assigned only after both waits, so a failed request leaves the former
        // entries shown beside the error.
        failure = std::current_exception();
    }
    if (failure) {
        error_ = auditLogFailureText(context_.locale().translations(), failure);
    }
    loading_ = false;
    emit changed();
}

QCoro::Task<void> ActionLogsController::loadPath() {
    const runtime::Epoch::Ticket wanted = pathEpoch_.ticket();
    try {
        logPath_ = QString::fromStdString(co_await wanted(context_.rpc().getActionLogFilePath()));
    } catch (const runtime::WorkAbandoned&) {
        throw;
    } catch (...) {
        // The tool bar keeps "No directory".
        co_return;
    }
    emit changed();
}

// Counts afresh from shown_, so it must follow each change in which entries are shown. A pure
// re-sort shows the same entries and leaves the totals valid.
void ActionLogsController::countLevels() {
    errors_ = 0;
    warnings_ = 0;
    for (const int index : shown_) {
        const models::LogLevel level = entries_[static_cast<std::size_t>(index)].level;
        errors_ += level == models::LogLevel::error ? 1 : 0;
        warnings_ += level == models::LogLevel::warning ? 1 : 0;
    }
}

void ActionLogsController::sortAndFilter() {
    order_ = exchange::sortActionLogs(keys_, sortColumn_, ascending_);
    shown_ = exchange::filterActionLogs(keys_, order_, filter_);
    emit changed();
}

void ActionLogsController::clickSort(exchange::ActionSortColumn column) {
    if (column == sortColumn_) {
        ascending_ = !ascending_;
    } else {
        sortColumn_ = column;
        ascending_ = column != exchange::ActionSortColumn::timestamp;
    }
    sortAndFilter();
}

void ActionLogsController::resetSort() {
    sortColumn_ = exchange::ActionSortColumn::timestamp;
    ascending_ = false;
    sortAndFilter();
}

void ActionLogsController::setFilter(const QString& filter) {
    if (filter == filter_) {
        return;
    }
    filter_ = filter;
    // order_ is already sorted and filtering picks from it, so no new sort is needed.
    shown_ = exchange::filterActionLogs(keys_, order_, filter_);
    countLevels();
    emit changed();
}

QCoro::Task<LogPathOutcome> ActionLogsController::changeLogPath(QString path) {
    const QString wantedPath = path.trimmed();
    if (wantedPath.isEmpty() || wantedPath == logPath_) {
        co_return LogPathOutcome{};
    }
    const runtime::Epoch::Ticket wanted = pathEpoch_.ticket();
    std::exception_ptr failure;
    try {
        co_await wanted(context_.rpc().setActionLogFilePath(wantedPath.toStdString()));
    } catch (const runtime::WorkAbandoned&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_return LogPathOutcome{LogPathOutcome::Kind::refused,
                                 auditLogFailureText(context_.locale().translations(), failure)};
    }
    logPath_ = wantedPath;
    emit changed();
    // Detached, so the caller gets its outcome without waiting for the entries; a failed reload
    // shows in errorText.
    runtime::runDetached(load(), "action log reload");
    co_return LogPathOutcome{LogPathOutcome::Kind::updated, wantedPath};
}

}  // namespace drevik::providers
