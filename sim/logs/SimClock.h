#pragma once

#include <QDateTime>

#include <optional>

namespace drevik::sim {

// The wall clock of what the service writes into its logs (traffic, actions, consumption,
// a seeded history). Pinned to an instant, it reads that instant and runs on from there, so the
// data a test reads is the same whatever day it runs; sign-in codes, tokens and route timings
// keep the real clock, which the client compares with its own.
class SimClock {
public:
    qint64 nowMs() const;
    QDateTime nowUtc() const;
    // A moment of the real clock as this clock reads it.
    qint64 fromReal(qint64 realMs) const;

    void pin(qint64 instantMs);
    void release();
    bool pinned() const { return offsetMs_.has_value(); }

private:
    std::optional<qint64> offsetMs_;
};

}  // namespace drevik::sim
