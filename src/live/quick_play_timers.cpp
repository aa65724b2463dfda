/*
 * Runs the Quick play window's two timers. The frame timer raises the frame tick the players wait
 * on and picks its next period. The preview timer takes the finished frame when the player has
 * raised settingsChanged, then lowers the flag and wakes the player. SlowDrawPreview trims the
 * drawing copy to the points shown so far.
 */
#include "live/quick_play_timers.hpp"

#include <algorithm>

namespace ravix {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

// The switch covers all four modes; the trailing return only serves values outside the
// enumeration.
const char* EndMessage(QuickPlayMode mode) {
  switch (mode) {
    case QuickPlayMode::kDrawing:
      return kQuickDrawingOverText;
    case QuickPlayMode::kIlda:
      return kQuickIldaOverText;
    case QuickPlayMode::kSegment:
      return kQuickSegmentOverText;
    case QuickPlayMode::kText:
      return kQuickTextOverText;
  }
  return kQuickDrawingOverText;
}

}  // namespace

std::chrono::milliseconds FireQuickFrameTimer(QuickPlayMode mode, const LiveState& live,
                                              QuickPlayChannel& channel) {
  RaiseTick(live.control, channel.frameTick);
  if (mode == QuickPlayMode::kIlda)
    return std::chrono::milliseconds{live.settings.frameInterval.load(kRelaxed)};
  return std::chrono::milliseconds{10};
}

QuickPreviewFiring FireQuickPreview(QuickPlayMode mode, LiveState& live,
                                    std::chrono::milliseconds framePeriod,
                                    const std::function<void()>& takeFrame) {
  QuickPreviewFiring firing;
  switch (mode) {
    case QuickPlayMode::kIlda:
      // ILDA previews at twice the frame rate: a 40 ms frame period gives 20 ms.
      firing.nextPeriod = framePeriod / 2;
      break;
    case QuickPlayMode::kSegment:
      firing.nextPeriod = std::chrono::milliseconds{1};
      break;
    default:
      firing.nextPeriod = std::chrono::milliseconds{5};
      break;
  }
  const bool playing = live.control.playing.load(kRelaxed);
  const bool needsPlaying = mode == QuickPlayMode::kDrawing || mode == QuickPlayMode::kIlda;
  // In drawing and ILDA mode a flag raised after the player ended is left up and no frame is
  // drawn; segment and text modes draw it regardless.
  if (live.control.settingsChanged.load(kRelaxed) && (playing || !needsPlaying)) {
    if (takeFrame)
      takeFrame();
    live.control.settingsChanged.store(false, kRelaxed);
    live.control.wake.Notify();
    firing.draw = true;
  }
  // playing is read again after the frame is taken, so the last frame of a play still draws before
  // the end message.
  firing.again = live.control.playing.load(kRelaxed);
  if (!firing.again)
    firing.endMessage = EndMessage(mode);
  return firing;
}

Drawing SlowDrawPreview(const Drawing& copy, const QuickPlayChannel& channel) {
  if (channel.sliders[static_cast<std::size_t>(QuickSlider::kSlowDraw)].load(kRelaxed) == 0)
    return copy;
  // The count runs across objects: with 7 points shown and objects of 5 and 4 points, the first
  // object is kept whole and the second keeps its first 2.
  std::size_t left = static_cast<std::size_t>(channel.shownPoints.load(kRelaxed));
  Drawing shown;
  for (const DrawingObject& object : copy) {
    if (left == 0)
      break;
    const std::size_t take = std::min(left, object.size());
    shown.emplace_back(object.begin(), object.begin() + static_cast<std::ptrdiff_t>(take));
    left -= take;
  }
  return shown;
}

}  // namespace ravix
