/*
 * Holds the newest frame from the players for a worker thread. Put converts and stores a frame, or
 * records a dark request, under the mutex and then wakes any waiters. The worker takes each frame
 * or request exactly once through the exchanges in TakeFrame and TakeDarkRequest, and blocks in
 * Wait or WaitForFrame between them. The point rate and the last-frame time are atomics, read
 * without the lock.
 */
#include "output/frame_mailbox.hpp"

#include <algorithm>

#include "output/device_record.hpp"

namespace ravix {
namespace {

constexpr std::chrono::seconds kFeedTimeout{1};

bool Lit(const ControllerPoint& p) {
  return p.red != 0 || p.green != 0 || p.blue != 0;
}

}  // namespace

std::chrono::duration<double> FrameMailbox::Frame::PassTime() const {
  // For example, 3000 points at 30000 points a second take 0.1 s.
  return std::chrono::duration<double>(static_cast<double>(points.size()) / pointRate);
}

FrameMailbox::FrameMailbox(const PlaySettings& settings, ControllerRange range)
    : settings_(settings),
      range_(range),
      pointRate_(ScanRatePointsPerSecond(settings.scanRateCode.load(std::memory_order_relaxed))) {}

std::optional<std::chrono::duration<double>> FrameMailbox::Put(
    std::span<const std::uint8_t> bytes) {
  if (bytes.size() == kControlMessageBytes) {
    // Byte 1 is the scan rate code. The new rate applies only to frames put after this message.
    pointRate_ = ScanRatePointsPerSecond(bytes[1]);
    return std::chrono::duration<double>::zero();
  }
  if (bytes.size() % kDeviceRecordBytes != 0)
    return std::nullopt;
  Frame frame{ConvertFrame(bytes, CurrentColourLevels(settings_), range_), pointRate_};
  if (std::none_of(frame.points.begin(), frame.points.end(), Lit)) {
    RequestDark();
    return std::chrono::duration<double>::zero();
  }
  const auto passTime = frame.PassTime();
  // This is set only for lit frames, so a run of dark frames lets Unfed become true.
  lastFrameAt_ = std::chrono::steady_clock::now();
  {
    const std::lock_guard lock(mutex_);
    // Replaces any frame not yet taken and cancels an earlier dark request.
    next_ = std::move(frame);
    darkRequested_ = false;
  }
  changed_.notify_all();
  return passTime;
}

void FrameMailbox::RequestDark() {
  {
    const std::lock_guard lock(mutex_);
    next_.reset();
    darkRequested_ = true;
  }
  changed_.notify_all();
}

std::optional<FrameMailbox::Frame> FrameMailbox::TakeFrame() {
  const std::lock_guard lock(mutex_);
  return std::exchange(next_, std::nullopt);
}

bool FrameMailbox::TakeDarkRequest() {
  const std::lock_guard lock(mutex_);
  return std::exchange(darkRequested_, false);
}

bool FrameMailbox::Unfed(const Frame& current) const {
  // With a 0.1 s pass, the worker counts as unfed 1.1 s after the last lit frame.
  return std::chrono::steady_clock::now() - lastFrameAt_.load() > kFeedTimeout + current.PassTime();
}

bool FrameMailbox::Wait(std::stop_token stop, std::chrono::steady_clock::time_point deadline,
                        bool untilFrame) {
  std::unique_lock lock(mutex_);
  // Returns the predicate's value, so the result is also false when stop ends the wait before a
  // frame or a dark request arrives.
  return changed_.wait_until(lock, stop, deadline,
                             [&] { return darkRequested_ || (untilFrame && next_.has_value()); });
}

void FrameMailbox::WaitForFrame(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  // Dark requests do not end this wait.
  changed_.wait(lock, stop, [&] { return next_.has_value(); });
}

}  // namespace ravix
