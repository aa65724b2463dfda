#include "live/pages_timers.hpp"

namespace ravix {
namespace {

using namespace std::chrono_literals;
using Clock = PagesTimers::Clock;

constexpr auto kTickFirst = 100ms;
constexpr auto kTickInterval = 5ms;
constexpr auto kDisplayFirst = 50ms;
constexpr auto kDisplayInterval = 1ms;

}  // namespace

void PagesTimers::Start(Clock::time_point now) {
  tick_ = {now + kTickFirst, true};
  display_ = {now + kDisplayFirst, true};
}

Clock::time_point PagesTimers::Fire(Clock::time_point now, bool& ended) {
  ended = false;
  tick_.FireIfDue(now, [&] {
    RaiseTick(live_.control, channel_.segmentTick);
    return kTickInterval;
  });
  display_.FireIfDue(now, [&] {
    if (!FirePagesDisplay(live_, channel_).again) {
      display_.enabled = false;
      tick_.enabled = false;
      ended = true;
    }
    return kDisplayInterval;
  });
  if (!display_.enabled)
    return Clock::time_point::max();
  // With no window to draw, the display only notices the end of the play:
  // it fires with the tick rather than every millisecond.
  return tick_.enabled ? tick_.next : display_.next;
}

}  // namespace ravix
