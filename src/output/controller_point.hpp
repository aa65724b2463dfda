#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "output/frame_encoder.hpp"
#include "output/play_settings.hpp"

namespace ravix {

// A point in a controller's own coordinates: x to the right and y up, as the
// laser view shows it upright, colours 0..65535.
struct ControllerPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint16_t red = 0;
  std::uint16_t green = 0;
  std::uint16_t blue = 0;
  friend bool operator==(const ControllerPoint&, const ControllerPoint&) = default;
};

// The span of a controller's coordinates.
struct ControllerRange {
  std::int32_t low;
  std::int32_t high;
};

inline constexpr ControllerRange kSigned16Range{-32768, 32767};  // Ether Dream, IDN
inline constexpr ControllerRange kTwelveBitRange{0, 4095};       // Helios

// The level 0..255 of each lit colour bit: full colour at the colour depths
// and the brightness, as the encoder scales palette colours.
struct ColourLevels {
  std::uint8_t red = 255;
  std::uint8_t green = 255;
  std::uint8_t blue = 255;
};

ColourLevels CurrentColourLevels(const PlaySettings& settings);

// One device record in the controller's coordinates. The laser view draws a
// record at (255 - x, 255 - y) with y down; with y up that is (255 - x, y).
// A blanked or dark record has every colour at 0.
ControllerPoint ConvertRecord(const DeviceRecord& record, ColourLevels levels,
                              ControllerRange range);

// Every whole record of a frame; a trailing partial record is ignored.
std::vector<ControllerPoint> ConvertFrame(std::span<const std::uint8_t> frame, ColourLevels levels,
                                          ControllerRange range);

// The points per second of a scan rate code, as the USB controller scans.
std::uint32_t ScanRatePointsPerSecond(std::uint8_t scanRateCode);

}  // namespace ravix
