/*
 * Turns 4-byte device records into controller points. Positions are stretched from 0..255 into a
 * controller's range, and colour bits become 16-bit levels scaled by the colour depths and
 * brightness.
 */
#include "output/controller_point.hpp"

#include <algorithm>

namespace ravix {
namespace {

std::uint8_t Level(std::uint8_t depth, std::uint8_t brightness) {
  // Integer arithmetic: depth 100 and brightness 50 give 255 * 5000 / 10000 = 127; a product above
  // 10000 is clamped to 255.
  return static_cast<std::uint8_t>(std::min(255 * depth * brightness / 10000, 255));
}

std::int32_t Stretch(std::int32_t value, ControllerRange range) {
  // 0 maps to low and 255 to high; in the signed 16-bit range, 128 gives -32768 + 128 * 65535 /
  // 255 = 128.
  return range.low + value * (range.high - range.low) / 255;
}

std::uint16_t Component(bool lit, std::uint8_t level) {
  // Times 257 repeats the byte, so 255 becomes 65535 and 128 becomes 32896.
  return lit ? static_cast<std::uint16_t>(level * 257) : 0;
}

}  // namespace

ColourLevels CurrentColourLevels(const PlaySettings& settings) {
  const std::uint8_t brightness = settings.brightness.load(std::memory_order_relaxed);
  return {Level(settings.redDepth.load(std::memory_order_relaxed), brightness),
          Level(settings.greenDepth.load(std::memory_order_relaxed), brightness),
          Level(settings.blueDepth.load(std::memory_order_relaxed), brightness)};
}

ControllerPoint ConvertRecord(const DeviceRecord& record, ColourLevels levels,
                              ControllerRange range) {
  ControllerPoint point{Stretch(255 - record.x, range), Stretch(record.y, range), 0, 0, 0};
  // Colour bit 0 must be set and flag bit 0 clear; bits 3, 2 and 1 then choose red, green and
  // blue.
  const bool lit = (record.colourBits & 1) != 0 && (record.flags & 1) == 0;
  if (lit) {
    point.red = Component((record.colourBits & 8) != 0, levels.red);
    point.green = Component((record.colourBits & 4) != 0, levels.green);
    point.blue = Component((record.colourBits & 2) != 0, levels.blue);
  }
  return point;
}

std::vector<ControllerPoint> ConvertFrame(std::span<const std::uint8_t> frame, ColourLevels levels,
                                          ControllerRange range) {
  std::vector<ControllerPoint> points;
  points.reserve(frame.size() / kDeviceRecordBytes);
  // Stops before any record that would run past the end.
  for (std::size_t at = 0; at + kDeviceRecordBytes <= frame.size(); at += kDeviceRecordBytes) {
    points.push_back(
        ConvertRecord({frame[at], frame[at + 1], frame[at + 2], frame[at + 3]}, levels, range));
  }
  return points;
}

std::uint32_t ScanRatePointsPerSecond(std::uint8_t scanRateCode) {
  // Code 0 gives 250 * 240 = 60000 points per second; codes of 249 and above all give 240.
  return static_cast<std::uint32_t>(std::max(250 - scanRateCode, 1)) * 240;
}

}  // namespace ravix
