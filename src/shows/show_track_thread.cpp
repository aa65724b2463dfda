#include "shows/show_track_thread.hpp"

namespace ravix {

void RunShowTrack(std::size_t track, const ShowTrackContext& context) {
  ShowTrackState& state = context.show.tracks[track];
  context.show.showRunning.store(true, std::memory_order_relaxed);
  ShowTrackPlayer(track, context).Run();
  state.busy.store(false, std::memory_order_relaxed);
}

ShowTrackThread::ShowTrackThread(std::size_t track, const ShowTrackContext& context)
    : thread_([track, &context] { RunShowTrack(track, context); }) {}

}  // namespace ravix
