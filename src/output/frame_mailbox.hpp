#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

#include "output/controller_point.hpp"
#include "output/play_settings.hpp"

namespace ravix {

// Hands the players' writes to a network controller's worker thread. A frame
// is converted at the colour levels of the moment and kept with the scan rate
// of the last control message; only the newest frame waits. A frame with no
// lit point asks the worker to go dark.
class FrameMailbox {
 public:
  struct Frame {
    std::vector<ControllerPoint> points;
    std::uint32_t pointRate = 0;
    std::chrono::duration<double> PassTime() const;
  };

  FrameMailbox(const PlaySettings& settings, ControllerRange range);

  // Takes the bytes of a FrameController::Write: the time one pass of a lit
  // frame takes, zero for a control message or a dark frame, empty for bytes
  // that are neither.
  std::optional<std::chrono::duration<double>> Put(std::span<const std::uint8_t> bytes);
  void RequestDark();

  // For the worker.
  std::optional<Frame> TakeFrame();
  bool TakeDarkRequest();
  // True when no frame came for a second beyond a pass of `current`: the
  // player ended.
  bool Unfed(const Frame& current) const;
  // Waits until the deadline, stop, a dark request or, with `untilFrame`, a
  // new frame; false when the deadline passed.
  bool Wait(std::stop_token stop, std::chrono::steady_clock::time_point deadline, bool untilFrame);
  // Waits for a new frame or stop.
  void WaitForFrame(std::stop_token stop);

 private:
  const PlaySettings& settings_;
  const ControllerRange range_;
  std::atomic<std::uint32_t> pointRate_;
  std::atomic<std::chrono::steady_clock::time_point> lastFrameAt_;

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::optional<Frame> next_;   // guarded by mutex_
  bool darkRequested_ = false;  // guarded by mutex_
};

}  // namespace ravix
