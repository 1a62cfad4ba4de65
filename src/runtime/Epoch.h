#pragma once

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace drevik::runtime {

// Thrown into a coroutine whose work is no longer wanted, to end it at the wait it was resumed
// from. Not an error: it derives from nothing a handler catches by accident, and the helper that
// starts unawaited work lets it pass quietly.
struct WorkAbandoned {};

// Work that suspends at a co_await cannot tell, when it resumes, whether its object still lives
// or has been reset for a new connection since. An epoch tells it in one place: a ticket taken
// when the work begins stays good while the owner lives and the epoch has not moved on, and
// awaiting through the ticket ends the work at once when it is not.
//
//     const runtime::Epoch::Ticket wanted = epoch_.ticket();
//     const auto routes = co_await wanted(rpc.getAllRoutes());  // ends here once stale
class Epoch {
public:
    class Ticket {
    public:
        bool stillWanted() const { return owner_ && *counter_ == value_; }
        explicit operator bool() const { return stillWanted(); }

        // Awaits `task`; once it is done, its result when the work is still wanted, else
        // WorkAbandoned. A failure of the task comes through as it is while the work is still
        // wanted; after that it is WorkAbandoned too, so no handler of it touches an owner that
        // has gone (a link closing as the application shuts down fails every wait at once).
        template <typename T>
        QCoro::Task<T> operator()(QCoro::Task<T> task) const {
            if constexpr (std::is_void_v<T>) {
                try {
                    co_await std::move(task);
                } catch (...) {
                    throwIfAbandoned();
                    throw;
                }
                throwIfAbandoned();
            } else {
                std::optional<T> result;
                try {
                    result.emplace(co_await std::move(task));
                } catch (...) {
                    throwIfAbandoned();
                    throw;
                }
                throwIfAbandoned();
                co_return std::move(*result);
            }
        }
        void throwIfAbandoned() const {
            if (!stillWanted()) {
                throw WorkAbandoned{};
            }
        }

    private:
        friend class Epoch;
        Ticket(const QObject* owner, std::shared_ptr<const std::uint64_t> counter)
            : owner_(owner), counter_(std::move(counter)), value_(*counter_) {}

        QPointer<const QObject> owner_;
        std::shared_ptr<const std::uint64_t> counter_;
        std::uint64_t value_;
    };

    explicit Epoch(const QObject* owner) : owner_(owner) {}

    Ticket ticket() const { return Ticket(owner_, counter_); }
    // Every ticket taken so far goes stale: what began for the old connection stops acting.
    void advance() { ++*counter_; }

private:
    const QObject* owner_;
    std::shared_ptr<std::uint64_t> counter_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace drevik::runtime
