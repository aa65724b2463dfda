#include "render/virtual_play_run.hpp"

#include <algorithm>

namespace ravix {
namespace {

// The shortest period of a window timer.
constexpr std::chrono::milliseconds kShortestTimerPeriod{1};

}  // namespace

bool VirtualPlayRun::RunUntil(Clock::time_point until) {
  for (;;) {
    clock_.Settle();
    const Clock::time_point now = clock_.Now();
    Clock::time_point next = Clock::time_point::max();
    if (!endedAt_) {
      // A timer still due after firing is one that waits for nothing new.
      if (play_.Running()) {
        next = play_.FireTimers(now);
        if (next <= now)
          next = now + kShortestTimerPeriod;
      }
      // The ticks just given let the players go on at once.
      clock_.Settle();
      if (!play_.Running())
        endedAt_ = now;
    }
    if (const auto wake = clock_.NextWake())
      next = std::min(next, *wake);
    if (next >= until) {
      clock_.AdvanceTo(until);
      return !endedAt_;
    }
    clock_.AdvanceTo(next);
  }
}

void EndVirtualPlay(ActivePlay& play, PlayControl& control, VirtualClock& clock) {
  StopPlay(control);
  clock.Release();
  play.Stop();
}

}  // namespace ravix
