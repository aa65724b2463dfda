#pragma once

#include <cstdint>
#include <unordered_map>

namespace ravix {

// The palette index whose colour is nearest to red, green, blue by squared
// distance; ties go to the lower index, so black is index 0.
std::uint8_t NearestPaletteIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// NearestPaletteIndex, remembered per colour for files of many points.
class NearestColourCache {
 public:
  std::uint8_t Index(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

 private:
  std::unordered_map<std::uint32_t, std::uint8_t> known_;
};

}  // namespace ravix
