/*
 * Starts a player thread through the live play control that marks the show running, plays one
 * track, then darkens the track's device and lowers the track's busy flag once the track ends or
 * stops.
 */
#include "shows/show_track_thread.hpp"

namespace ravix {
namespace {

// The track loop itself, in the calling thread.
void RunShowTrack(std::size_t track, const ShowTrackContext& context) {
  ShowTrackState& state = context.show.tracks[track];
  context.show.showRunning.store(true, std::memory_order_relaxed);
  ShowTrackPlayer(track, context).Run();
  context.bus.DeviceGoDark(context.show.TrackDevice(track));
  state.busy.store(false, std::memory_order_relaxed);
}

}  // namespace

ShowTrackThread::ShowTrackThread(std::size_t track, const ShowTrackContext& context)
    : thread_(StartPlayerThread(context.live.control,
                                [track, &context] { RunShowTrack(track, context); })) {}

}  // namespace ravix
