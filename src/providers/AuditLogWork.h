#pragma once

#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <cstddef>
#include <exception>
#include <type_traits>

namespace drevik::i18n {
class Translations;
}

namespace drevik::providers {

// Logs this long or longer are grouped or sorted on a worker thread, so the window keeps
// drawing while a month of history is worked through.
inline constexpr std::size_t kOffThreadEntries = 1'000;

// The text a failed log load shows: the service's answer or the reason the log cannot be read,
// else the catalogue's unknown error.
QString auditLogFailureText(const i18n::Translations& texts, const std::exception_ptr& failure);

// Runs `work` on a worker thread when `large`, else at once; the caller awaits either way.
template <typename Work>
QCoro::Task<std::invoke_result_t<Work>> runAuditLogWork(bool large, Work work) {
    if (!large) {
        co_return work();
    }
    co_return co_await QtConcurrent::run(std::move(work));
}

}  // namespace drevik::providers
