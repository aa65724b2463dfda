#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "output/laser_view.hpp"

namespace ravix {

// What one controller scanned and when: every frame it received is scanned
// again and again at the scan rate of the last control message, from its
// arrival until the next frame arrives, and then fades over one scan period.
class ScanHistory {
 public:
  using Clock = std::chrono::steady_clock;

  // A bulk write received at `arrival`: the 2-byte control message sets the
  // scan rate, a 1-byte wake-up is ignored, anything else is a frame of 4-byte
  // point records. Returns how long the controller takes to scan it once.
  Clock::duration Receive(std::span<const std::uint8_t> bytes, Clock::time_point arrival);

  // The lit stretches seen during [from, to), each with the share of the
  // interval it was lit (1 for a frame scanned at least once throughout),
  // in view positions. Replaces `out`'s contents.
  void Visible(Clock::time_point from, Clock::time_point to, std::vector<BeamSegment>& out) const;

  // Drops the frames that can no longer be seen at `t` or later.
  void Forget(Clock::time_point t);

 private:
  struct Point {
    std::uint8_t x = 0;  // view positions
    std::uint8_t y = 0;
    PackedColour colour = 0;  // 0: a dark move
  };
  struct Frame {
    Clock::time_point arrival;
    Clock::duration scanTime{};
    std::vector<Point> points;
  };

  void AddSegments(const Frame& frame, std::size_t count, float intensity,
                   std::vector<BeamSegment>& out) const;

  std::deque<Frame> frames_;
  std::vector<Frame> spare_;  // dropped frames, reused with their capacity
  std::uint8_t scanRateCode_ = 100;
};

}  // namespace ravix
