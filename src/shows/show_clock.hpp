#pragma once

#include <chrono>

#include "shows/show_state.hpp"

namespace ravix {

// The show window's clock: its first tick kFirstInterval after the start, then
// one every kInterval. A tick raises the time tick and the frame tick of all
// three tracks; a tick a track has not taken yet is lost. A window timer fires
// the ticks; a clock that runs on time leaves each track to take its ticks
// itself when their time has come, so that nothing wakes the tracks between
// ticks.
class ShowClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  static constexpr std::chrono::milliseconds kFirstInterval{100};
  static constexpr std::chrono::milliseconds kInterval{5};

  explicit ShowClock(ShowState& show) : show_(show) {}

  // A firing of the window's timer; returns the period until the next one.
  std::chrono::milliseconds Fire() {
    for (ShowTrackState& track : show_.tracks) {
      track.timeTick.store(true, std::memory_order_relaxed);
      track.frameTick.store(true, std::memory_order_relaxed);
    }
    return kInterval;
  }

  // From now on no timer fires: the tracks follow the clock's time.
  void RunOnTime() { onTime_ = true; }
  bool OnTime() const { return onTime_; }

  // The clock starts at `now`; called while no track runs.
  void Start(TimePoint now) { firstTick_ = now + kFirstInterval; }
  TimePoint FirstTick() const { return firstTick_; }
  // The first tick after `now`.
  TimePoint TickAfter(TimePoint now) const {
    if (now < firstTick_)
      return firstTick_;
    return firstTick_ + ((now - firstTick_) / kInterval + 1) * kInterval;
  }

 private:
  ShowState& show_;
  bool onTime_ = false;
  TimePoint firstTick_{};
};

}  // namespace ravix
