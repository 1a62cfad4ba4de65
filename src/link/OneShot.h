#pragma once

#include <QCoreApplication>
#include <QPointer>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>

namespace drevik::link {

// Bridges a one-time callback to a coroutine: the callback side completes or fails it once; the
// coroutine awaits it. The awaiting coroutine resumes from the event loop, never from inside the
// callback, so the code that completed it has unwound before the caller runs on.
template <typename T>
class OneShot {
    struct State {
        std::optional<T> value;
        std::exception_ptr error;
        std::coroutine_handle<> waiter;
        bool done = false;
    };

public:
    OneShot() : state_(std::make_shared<State>()) {}

    void complete(T value) const { finish(std::move(value), nullptr); }
    void fail(std::exception_ptr error) const { finish(std::nullopt, error); }
    bool isDone() const { return state_->done; }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiter = handle; }
        T await_resume() {
            if (state->error) {
                std::rethrow_exception(state->error);
            }
            return std::move(*state->value);
        }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    void finish(std::optional<T> value, std::exception_ptr error) const {
        if (state_->done) {
            return;
        }
        state_->done = true;
        state_->value = std::move(value);
        state_->error = error;
        if (auto waiter = std::exchange(state_->waiter, nullptr)) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
        }
    }

    std::shared_ptr<State> state_;
};

}  // namespace drevik::link
