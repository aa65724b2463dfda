/*
 * Drives the window side of a segment play from two single-shot timers. Tick raises the channel's
 * tick flag, which the play loop counts as row time. Preview takes the latest preview lines and
 * notices when the play has ended. The state they share with the play loop is the channel's tick
 * flag and the settingsChanged, playing and wake members of the live control.
 */
#include "segments/segment_play_timers.hpp"

namespace ravix {

namespace {
constexpr auto kRelaxed = std::memory_order_relaxed;
}

SegmentPlayTimers::SegmentPlayTimers(LiveState& live, SegmentPlayChannel& channel, bool drawingMode,
                                     std::string overText,
                                     std::function<void(const std::string&)> showStatus)
    : live_(live),
      channel_(channel),
      drawingMode_(drawingMode),
      overText_(std::move(overText)),
      showStatus_(std::move(showStatus)) {}

// Raises the tick only while tickEnabled_ holds. Once Preview has seen the play stop, no more
// ticks are raised, though kTickInterval is still returned.
SegmentPlayTimers::Clock SegmentPlayTimers::Tick() {
  if (tickEnabled_)
    RaiseTick(live_.control, channel_.tick);
  return kTickInterval;
}

SegmentPlayTimers::PreviewFiring SegmentPlayTimers::Preview() {
  PreviewFiring firing;
  PlayControl& control = live_.control;
  const bool playing = control.playing.load(kRelaxed);
  // The play loop builds a frame only while settingsChanged is low. Taking the lines, lowering the
  // flag and notifying wake therefore lets it build its next frame. In drawing mode this hand-off
  // happens only while the play runs.
  if (control.settingsChanged.load(kRelaxed) && (!drawingMode_ || playing)) {
    firing.lines = channel_.preview.Copy();
    control.settingsChanged.store(false, kRelaxed);
    control.wake.Notify();
  }
  // A stopped play ends both timers. Ticks are disabled, the flag is lowered and keepRunning tells
  // the caller not to restart. The over text given at construction is then shown.
  if (!playing) {
    tickEnabled_ = false;
    channel_.tick.store(false, kRelaxed);
    firing.keepRunning = false;
    if (showStatus_)
      showStatus_(overText_);
  }
  return firing;
}

}  // namespace ravix
