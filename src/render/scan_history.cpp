/*
 * Keeps the frames one controller received and models how its beam redraws and fades them, so a
 * render can ask what was lit during any frame interval. Receive records frames in arrival order
 * and the scan rate that sets how long one pass takes; Visible turns each frame's shown time
 * within [from, to) into beam segments and a brightness; Forget drops frames whose fade is over
 * and keeps them for reuse.
 */
#include "render/scan_history.hpp"

#include <algorithm>
#include <cmath>

#include "output/device_record.hpp"

namespace ravix {
namespace {

// A frame scanned in no time still shows for this long.
constexpr std::chrono::microseconds kShortestScan{1};

double Seconds(ScanHistory::Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

}  // namespace

ScanHistory::Clock::duration ScanHistory::Receive(std::span<const std::uint8_t> bytes,
                                                  Clock::time_point arrival) {
  // Byte 1 of the control message is the scan rate code; it sets the scan time of frames received
  // after it, not of earlier ones.
  if (bytes.size() == kControlMessageBytes) {
    scanRateCode_ = bytes[1];
    return {};
  }
  if (bytes.size() == kWakeBytes)
    return {};
  Frame frame;
  // A dropped frame is reused so its point vector keeps its capacity.
  if (!spare_.empty()) {
    frame = std::move(spare_.back());
    spare_.pop_back();
  }
  frame.arrival = arrival;
  frame.points.clear();
  // Whole four-byte records only: byte 0 the colour, byte 1 the flags, bytes 2 and 3 the position;
  // a trailing partial record is skipped.
  for (std::size_t i = 0; i + kDeviceRecordBytes <= bytes.size(); i += kDeviceRecordBytes) {
    const bool blanked = (bytes[i + 1] & kDeviceFlagBlanked) != 0;
    frame.points.push_back(Point{static_cast<std::uint8_t>(ViewPosition(bytes[i + 2])),
                                 static_cast<std::uint8_t>(ViewPosition(bytes[i + 3])),
                                 blanked ? 0 : BeamColour(bytes[i])});
  }
  // One pass takes a point period per point: 500 points at a 20 µs period take 10 ms.
  const auto scanTime = ScanPointPeriod(scanRateCode_) * static_cast<long>(frame.points.size());
  // The stored time is at least 1 µs so Visible never divides by zero, while the returned time
  // stays 0 for a frame with no points.
  frame.scanTime = std::max<Clock::duration>(scanTime, kShortestScan);
  frames_.push_back(std::move(frame));
  return scanTime;
}

void ScanHistory::AddSegments(const Frame& frame, std::size_t count, float intensity,
                              std::vector<BeamSegment>& out) const {
  // A lit point draws from the point before it; the first point draws a dot at itself, and a dark
  // point draws nothing but still starts the next stretch.
  for (std::size_t k = 0; k < count; ++k) {
    const Point& p = frame.points[k];
    if (p.colour == 0)
      continue;
    const Point& from = k > 0 ? frame.points[k - 1] : p;
    out.push_back(BeamSegment{from.x, from.y, p.x, p.y, p.colour, intensity});
  }
}

void ScanHistory::Visible(Clock::time_point from, Clock::time_point to,
                          std::vector<BeamSegment>& out) const {
  out.clear();
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    const Frame& frame = frames_[i];
    const Clock::time_point start = frame.arrival;
    // A frame is redrawn until the next one arrives; the newest has no end yet.
    const Clock::time_point end =
        i + 1 < frames_.size() ? frames_[i + 1].arrival : Clock::time_point::max();
    const double period = Seconds(frame.scanTime);
    double intensity = 0;
    std::size_t count = frame.points.size();
    const Clock::time_point shownFrom = std::max(start, from);
    const Clock::time_point shownTo = std::min(end, to);
    if (shownTo > shownFrom) {
      const double shown = Seconds(shownTo - shownFrom);
      // A full pass or more inside the interval shows the whole frame at full strength.
      if (shown >= period) {
        intensity = 1;
      } else if (start >= from) {
        // Only the start of its first scan falls in the interval.
        intensity = 1;
        // With 400 points, a 10 ms pass and 2.5 ms shown, ceil(400 * 0.25) = 100 points are drawn.
        count = static_cast<std::size_t>(std::ceil(static_cast<double>(count) * shown / period));
      } else {
        // Scanned before; lit for part of the interval.
        intensity = shown / std::min(period, Seconds(to - from));
      }
    }
    // After the next frame took over, the last scan fades out over a period.
    if (end < to && end + frame.scanTime > from) {
      // The light falls from 1 to 0 over one pass after the frame's end, and its share is that
      // line's area over the overlap, divided by the pass: a whole 10 ms fade gives (0.01 - 0.0001
      // / 0.02) / 0.01 = 0.5.
      const double fadeFrom = Seconds(std::max(end, from) - end);
      const double fadeTo = Seconds(std::min(end + frame.scanTime, to) - end);
      intensity +=
          ((fadeTo - fadeFrom) - (fadeTo * fadeTo - fadeFrom * fadeFrom) / (2 * period)) / period;
    }
    // The sum is capped at 1; a frame with no light in the interval is not drawn.
    if (intensity > 0)
      AddSegments(frame, count, static_cast<float>(std::min(intensity, 1.0)), out);
  }
}

void ScanHistory::Forget(Clock::time_point t) {
  // The newest frame is always kept; an older one goes once the next has arrived and its own fade
  // is over by `t`.
  while (frames_.size() > 1 && frames_[1].arrival + frames_[0].scanTime <= t) {
    spare_.push_back(std::move(frames_.front()));
    frames_.pop_front();
  }
}

}  // namespace ravix
