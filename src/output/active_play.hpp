#pragma once

#include <chrono>

#include "output/play_control.hpp"
#include "output/virtual_clock.hpp"

namespace ravix {

// A play that runs until it ends or is stopped, with the window timers it
// needs, driven by the real clock or, for rendering, by a virtual one.
class ActivePlay {
 public:
  using Clock = std::chrono::steady_clock;

  virtual ~ActivePlay() = default;
  virtual bool Running() = 0;
  // Fires the timers due at `now`; returns when the next one is due.
  virtual Clock::time_point FireTimers(Clock::time_point now) = 0;
  virtual void Stop() = 0;
};

// A window timer that fires at `next` and then after the period each firing
// returns.
struct WindowTimer {
  ActivePlay::Clock::time_point next;
  bool enabled = true;
  template <typename Fire>
  void FireIfDue(ActivePlay::Clock::time_point now, Fire fire) {
    if (enabled && now >= next)
      next = now + fire();
  }
};

// The time on the players' clock: the virtual clock's when there is one.
inline ActivePlay::Clock::time_point PlayNow(const PlayControl& control) {
  return control.virtualClock ? control.virtualClock->Now() : ActivePlay::Clock::now();
}

}  // namespace ravix
