#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <QCoro/QCoroTask>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace drevik::test {

// Runs the Qt event loop until the task finishes and returns its result, rethrowing its
// exception. (Waiting on a task that throws must not hang, so the task is wrapped in a coroutine
// that catches inside and the exception is rethrown out here.)
template <typename T>
T await(QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    struct State {
        std::optional<T> value;
        std::exception_ptr error;
        bool done = false;
    };
    auto state = std::make_shared<State>();
    auto wrapper = [](QCoro::Task<T> inner, std::shared_ptr<State> s) -> QCoro::Task<void> {
        try {
            s->value.emplace(co_await std::move(inner));
        } catch (...) {
            s->error = std::current_exception();
        }
        s->done = true;
    };
    auto running = wrapper(std::move(task), state);
    QDeadlineTimer deadline(timeout);
    while (!state->done && !deadline.hasExpired()) {
        QCoreApplication::processEvents(
            QEventLoop::WaitForMoreEvents,
            static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    }
    if (!state->done) {
        throw std::runtime_error("timed out waiting for a task");
    }
    if (state->error) {
        std::rethrow_exception(state->error);
    }
    return std::move(*state->value);
}

inline void await(QCoro::Task<void> task,
                  std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    auto wrapped = [](QCoro::Task<void> inner) -> QCoro::Task<bool> {
        co_await std::move(inner);
        co_return true;
    };
    await<bool>(wrapped(std::move(task)), timeout);
}

// Runs the event loop until the condition holds; false when the time ran out first.
template <typename Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    QDeadlineTimer deadline(timeout);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(
            QEventLoop::WaitForMoreEvents,
            static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    }
    return true;
}

}  // namespace drevik::test
