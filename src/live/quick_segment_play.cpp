/*
 * Starts the segment player from the "Quick play" window. It copies the window's colour mode and
 * "Point" box into the segment channel once, then hands a SegmentPlayJob that owns the rows and
 * that channel to the host.
 */
#include "live/quick_segment_play.hpp"

#include "segments/segment_player.hpp"

namespace ravix {

Status StartQuickSegmentPlay(PlayHost& host, LiveState& live, std::vector<TSectionRecord> rows,
                             const QuickPlayChannel& quick,
                             std::shared_ptr<SegmentPlayChannel> segment,
                             const PlayButtons& buttons) {
  constexpr auto kRelaxed = std::memory_order_relaxed;
  // If the running play does not stop, nothing is changed and nothing starts.
  if (!host.StopAndWait())
    return Status::Failure("the running play did not stop");
  ApplyPlayButtons(buttons, live);
  segment->selectedColour.store(quick.colourMode.load(kRelaxed), kRelaxed);
  segment->pointOverride.store(quick.point.load(kRelaxed), kRelaxed);
  // A tick left over from before this play is not taken as the first one.
  segment->tick.store(false, kRelaxed);
  auto job = std::make_shared<SegmentPlayJob>();
  job->rows = std::move(rows);
  job->channel = std::move(segment);
  return host.StartPlay(QuickPlaySegmentLoop(std::move(job)));
}

}  // namespace ravix
