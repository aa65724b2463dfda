#pragma once

#include <optional>

#include "output/active_play.hpp"
#include "output/virtual_clock.hpp"

namespace ravix {

// Drives a play in virtual time: its window timers fire when they are due, as
// the desktop's timers would fire them, and its threads run in between; the
// clock is advanced, never waited for.
class VirtualPlayRun {
 public:
  using Clock = ActivePlay::Clock;

  // The play's threads must take their turns on `clock`.
  VirtualPlayRun(ActivePlay& play, VirtualClock& clock) : play_(play), clock_(clock) {}

  // Runs everything due before `until` and moves the clock there. False once
  // the play has ended.
  bool RunUntil(Clock::time_point until);
  // When the play ended, once it has.
  std::optional<Clock::time_point> endedAt() const { return endedAt_; }

 private:
  ActivePlay& play_;
  VirtualClock& clock_;
  std::optional<Clock::time_point> endedAt_;
};

// Stops the play and its threads: the clock hands them over to real time.
void EndVirtualPlay(ActivePlay& play, PlayControl& control, VirtualClock& clock);

}  // namespace ravix
