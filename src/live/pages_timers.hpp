#pragma once

#include "live/quick_pages_player.hpp"
#include "output/active_play.hpp"
#include "output/live_state.hpp"

namespace ravix {

// The "Quick play II" window's timers on the players' clock: the tick timer (first
// after 100 ms, then every 5 ms) and the display timer (first after 50 ms, then
// every 1 ms), which notices the end of the play.
class PagesTimers {
 public:
  using Clock = ActivePlay::Clock;

  PagesTimers(LiveState& live, PagesPlayChannel& channel) : live_(live), channel_(channel) {}

  // A play has started: both timers from scratch.
  void Start(Clock::time_point now);
  bool running() const { return display_.enabled; }
  // Fires the timers due at `now`; returns when the next one is due (max once
  // stopped). `ended` is raised when the display saw the play end.
  Clock::time_point Fire(Clock::time_point now, bool& ended);

 private:
  LiveState& live_;
  PagesPlayChannel& channel_;
  WindowTimer tick_{Clock::time_point{}, false};
  WindowTimer display_{Clock::time_point{}, false};
};

}  // namespace ravix
