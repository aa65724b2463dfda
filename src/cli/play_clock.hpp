#pragma once

#include <chrono>

namespace ravix::cli {

// The play command runs its plays by the real clock.
using Clock = std::chrono::steady_clock;

// A play that runs until it ends or is stopped, with the window timers it
// needs, driven by the real clock.
class ActivePlay {
 public:
  virtual ~ActivePlay() = default;
  virtual bool Running() = 0;
  // Fires the timers due at `now`; returns when the next one is due.
  virtual Clock::time_point FireTimers(Clock::time_point now) = 0;
  virtual void Stop() = 0;
};

// A timer that fires at `next` and then after the period each firing returns.
struct RealTimer {
  Clock::time_point next;
  bool enabled = true;
  template <typename Fire>
  void FireIfDue(Clock::time_point now, Fire fire) {
    if (enabled && now >= next)
      next = now + fire();
  }
};

}  // namespace ravix::cli
