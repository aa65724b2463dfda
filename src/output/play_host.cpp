/*
 * Keeps at most one play thread: each start stops and awaits the current one within the timeout,
 * then lowers the stop flag and counts a generation.
 */
#include "output/play_host.hpp"

namespace ravix {

PlayHost::~PlayHost() {
  StopPlay(live_.control);
  thread_.reset();
}

bool PlayHost::StopAndWait() {
  StopPlay(live_.control);
  if (!thread_)
    return true;
  if (!thread_->WaitUntilEnded(stopTimeout_))
    return false;
  thread_.reset();
  return true;
}

Status PlayHost::StartPlay(PlayLoop loop) {
  if (!StopAndWait())
    return Status::Failure("the running play did not stop");
  // Lowered only after the old loop ended, else the new loop would see the old stop and end at
  // once.
  live_.control.stopRequested.store(false, std::memory_order_relaxed);
  thread_ = std::make_unique<PlayThread>(std::move(loop), live_, bus_);
  ++generation_;
  return {};
}

bool PlayHost::Running() {
  return thread_ && !thread_->Ended();
}

}  // namespace ravix
