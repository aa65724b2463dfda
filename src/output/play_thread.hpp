#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "output/play_loop.hpp"

namespace ravix {

// A worker thread that runs one play loop once. Destruction waits for the loop
// to return.
class PlayThread {
 public:
  PlayThread(PlayLoop loop, LiveState& live, const ControllerBus& bus);
  PlayThread(const PlayThread&) = delete;
  PlayThread& operator=(const PlayThread&) = delete;

  // True once the loop has returned, waiting up to `timeout` for it.
  bool WaitUntilEnded(std::chrono::milliseconds timeout);
  bool Ended();

 private:
  void Run(LiveState& live, const ControllerBus& bus);

  const PlayLoop loop_;
  std::mutex mutex_;
  std::condition_variable endedChanged_;
  bool ended_ = false;
  std::jthread thread_;  // last: starts once everything above exists
};

}  // namespace ravix
