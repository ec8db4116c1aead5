#pragma once
// The device's clock and time zone, behind one small interface so tests and simulated runs can
// stand on any date, zone and time of day. The clock finds the one its world has installed
// (World::instance<LocalClock>()), else it reads the system's.

#include <chrono>

#include "game/clock/date_time.hpp"

namespace game {

class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual std::chrono::sys_seconds now_utc() const = 0;
    // The zone's current offset from UTC (east positive).
    virtual std::chrono::minutes utc_offset() const = 0;

    DateTime now_local() const { return DateTime{(now_utc() + utc_offset()).time_since_epoch()}; }
    // A moment given in UTC, on this zone's wall clock now.
    DateTime to_local(std::chrono::sys_seconds utc) const { return DateTime{(utc + utc_offset()).time_since_epoch()}; }
};

// The system clock and the zone the system is set to.
class SystemLocalClock final : public LocalClock {
public:
    std::chrono::sys_seconds now_utc() const override;
    std::chrono::minutes utc_offset() const override;

    static const SystemLocalClock& shared();
};

// A clock that stands where it is set and moves only when told.
class SetLocalClock final : public LocalClock {
public:
    SetLocalClock(DateTime local, std::chrono::minutes offset) { set(local, offset); }

    void set(DateTime local, std::chrono::minutes offset) {
        offset_ = offset;
        utc_ = std::chrono::sys_seconds{local.time_since_epoch()} - offset;
    }
    // A move to another zone keeps the moment and changes the wall clock.
    void set_offset(std::chrono::minutes offset) { offset_ = offset; }
    void advance(std::chrono::seconds by) { utc_ += by; }

    std::chrono::sys_seconds now_utc() const override { return utc_; }
    std::chrono::minutes utc_offset() const override { return offset_; }

private:
    std::chrono::sys_seconds utc_{};
    std::chrono::minutes offset_{0};
};

}  // namespace game
