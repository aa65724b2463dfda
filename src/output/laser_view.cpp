/*
 * Models what a controller's scanner draws from the bytes written to it. Receive gives each point
 * record the time it would be scanned, continuing after the previous write's points, and stores it
 * in a ring that overwrites the oldest. Visible walks that ring oldest first and joins consecutive
 * scanned points into fading segments. Both hold the same mutex.
 */
#include "output/laser_view.hpp"

#include <algorithm>

#include "output/device_record.hpp"

namespace ravix {

std::chrono::nanoseconds ScanPointPeriod(std::uint8_t scanRateCode) {
  // Code 100 gives 150 × 240 = 36000 points a second, one every 27777 ns; codes of 250 and above
  // give 0.
  const std::int64_t pointsPerSecond = (250 - static_cast<std::int64_t>(scanRateCode)) * 240;
  if (pointsPerSecond <= 0)
    return std::chrono::nanoseconds(0);
  return std::chrono::nanoseconds(1'000'000'000 / pointsPerSecond);
}

PackedColour BeamColour(std::uint8_t colourBits) {
  if ((colourBits & 1) == 0)
    return 0;
  const PackedColour red = (colourBits & 8) ? 0x0000FF : 0;
  const PackedColour green = (colourBits & 4) ? 0x00FF00 : 0;
  const PackedColour blue = (colourBits & 2) ? 0xFF0000 : 0;
  return red | green | blue;
}

LaserView::LaserView(std::chrono::microseconds persistence, std::size_t capacity)
    : persistence_(persistence), ring_(std::max<std::size_t>(capacity, 2)) {}

void LaserView::Receive(std::span<const std::uint8_t> bytes, Clock::time_point arrival) {
  std::lock_guard lock(mutex_);
  if (bytes.size() == kControlMessageBytes) {
    scanRateCode_ = bytes[1];
    return;
  }
  if (bytes.size() == kWakeBytes)
    return;
  const auto period = ScanPointPeriod(scanRateCode_);
  // The scanner takes up a write when it has finished the one before.
  Clock::time_point t = std::max(arrival, scanEnd_);
  for (std::size_t i = 0; i + kDeviceRecordBytes <= bytes.size(); i += kDeviceRecordBytes) {
    ScannedPoint& p = ring_[next_];
    p.colourBits = bytes[i];
    p.blanked = (bytes[i + 1] & kDeviceFlagBlanked) != 0;
    p.x = bytes[i + 2];
    p.y = bytes[i + 3];
    p.scanned = t;
    t += period;
    next_ = (next_ + 1) % ring_.size();
    // count_ stops at the ring size while next_ keeps wrapping, so the oldest point is
    // overwritten.
    count_ = std::min(count_ + 1, ring_.size());
  }
  scanEnd_ = t;
}

void LaserView::Visible(Clock::time_point now, std::vector<BeamSegment>& out) const {
  out.clear();
  std::lock_guard lock(mutex_);
  const std::size_t first = (next_ + ring_.size() - count_) % ring_.size();
  const ScannedPoint* previous = nullptr;
  for (std::size_t k = 0; k < count_; ++k) {
    const ScannedPoint& p = ring_[(first + k) % ring_.size()];
    if (p.scanned > now)
      break;
    const auto age = now - p.scanned;
    // previous is set for every scanned point, lit or not, so a segment always starts at the point
    // scanned just before.
    if (previous && age <= persistence_ && !p.blanked && (p.colourBits & 1) != 0) {
      // Intensity falls linearly: with 60 ms persistence, a point 15 ms old gives 0.75.
      const float fade = static_cast<float>(age.count()) /
                         static_cast<float>(std::chrono::nanoseconds(persistence_).count());
      out.push_back(BeamSegment{ViewPosition(previous->x), ViewPosition(previous->y),
                                ViewPosition(p.x), ViewPosition(p.y), BeamColour(p.colourBits),
                                1.0f - fade});
    }
    previous = &p;
  }
}

std::uint8_t LaserView::ScanRateCode() const {
  std::lock_guard lock(mutex_);
  return scanRateCode_;
}

}  // namespace ravix
