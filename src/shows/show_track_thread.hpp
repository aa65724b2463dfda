#pragma once

#include <cstddef>
#include <thread>

#include "shows/show_track_player.hpp"

namespace ravix {

// A ShowTrackPlayer on a thread of its own. Destruction raises nothing and
// waits for the thread to end; raise stopRequested first to end it early.
class ShowTrackThread {
 public:
  // The track's trackBusy must be raised before; the thread lowers it.
  ShowTrackThread(std::size_t track, const ShowTrackContext& context);
  ShowTrackThread(const ShowTrackThread&) = delete;
  ShowTrackThread& operator=(const ShowTrackThread&) = delete;

 private:
  std::jthread thread_;
};

}  // namespace ravix
