/*
 * Builds a 256-entry palette in which index 0 is black and each hue then takes ten consecutive
 * indices, one for each brightness level. Two tables make the per-pixel lookup cheap. One maps the
 * brightest channel to the nearest level. The other maps a coarse 16-step colour, scaled so its
 * brightest channel is full, to the nearest hue. IndexOf combines the two, and Convert applies
 * IndexOf to every pixel and copies the palette into the frame.
 */
#include "render/gif_palette.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace ravix {
namespace {

struct Hue {
  double r, g, b;  // brightest channel 1
};

constexpr int kLevels = 10;

Hue HueAt(double degrees, double saturation) {
  const double h = degrees / 60.0;
  // x is the secondary channel that rises or falls across each 60-degree sector of the hue wheel.
  // For example, 30 degrees gives h 0.5 and x 0.5, so red is 1 and green is 0.5.
  const double x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = 1, g = x;
      break;
    case 1:
      r = x, g = 1;
      break;
    case 2:
      g = 1, b = x;
      break;
    case 3:
      g = x, b = 1;
      break;
    case 4:
      r = x, b = 1;
      break;
    default:
      r = 1, b = x;
      break;
  }
  const double pale = 1.0 - saturation;
  // Saturation 0.5 moves each channel halfway towards 1, so pure red becomes (1, 0.5, 0.5); the
  // brightest channel stays 1.
  return {r + (1.0 - r) * pale, g + (1.0 - g) * pale, b + (1.0 - b) * pale};
}

// Bright hues every 20 degrees, pale ones every 60, and white.
std::vector<Hue> PaletteHues() {
  std::vector<Hue> hues;
  for (int degrees = 0; degrees < 360; degrees += 20)
    hues.push_back(HueAt(degrees, 1.0));
  for (int degrees = 0; degrees < 360; degrees += 60)
    hues.push_back(HueAt(degrees, 0.5));
  hues.push_back({1, 1, 1});
  return hues;
}

// Closer together in the dark, where a glow's steps show most.
double LevelValue(int level) {
  // Level 10 gives 255, level 5 about 78, and level 1 about 5.
  return 255.0 * std::pow(level / double(kLevels), 1.7);
}

}  // namespace

GifPalette::GifPalette() {
  const std::vector<Hue> hues = PaletteHues();
  colours_.fill(0xFF000000u);
  // 18 bright hues, 6 pale ones and white make 25 hues, so indices 1 to 250 are filled and the
  // rest stay opaque black.
  for (std::size_t hue = 0; hue < hues.size(); ++hue) {
    for (int level = 1; level <= kLevels; ++level) {
      const double v = LevelValue(level);
      const auto channel = [v](double c) { return std::uint32_t(std::lround(c * v)); };
      colours_[1 + hue * kLevels + std::size_t(level - 1)] =
          0xFF000000u | channel(hues[hue].r) << 16 | channel(hues[hue].g) << 8 |
          channel(hues[hue].b);
    }
  }
  for (int value = 0; value < 256; ++value) {
    int nearest = 0;
    for (int level = 1; level <= kLevels; ++level) {
      // Level 0 stands for value 0. With level 1 at about 5, values 0 to 2 map to black and 3 maps
      // to level 1.
      if (std::fabs(LevelValue(level) - value) < std::fabs(LevelValue(nearest) - value))
        nearest = level;
    }
    levelOf_[std::size_t(value)] = std::uint8_t(nearest);
  }
  // Each cell of the table is a colour whose channels are multiples of 1/15. It takes the hue
  // nearest to it by squared distance.
  const double step = 1.0 / (kHueSteps - 1);
  for (int r = 0; r < kHueSteps; ++r) {
    for (int g = 0; g < kHueSteps; ++g) {
      for (int b = 0; b < kHueSteps; ++b) {
        std::size_t nearest = 0;
        double nearestDistance = 1e9;
        for (std::size_t hue = 0; hue < hues.size(); ++hue) {
          const double dr = hues[hue].r - r * step, dg = hues[hue].g - g * step,
                       db = hues[hue].b - b * step;
          if (const double d = dr * dr + dg * dg + db * db; d < nearestDistance) {
            nearestDistance = d;
            nearest = hue;
          }
        }
        hueOf_[std::size_t((r * kHueSteps + g) * kHueSteps + b)] = std::uint8_t(nearest);
      }
    }
  }
}

std::uint8_t GifPalette::IndexOf(int r, int g, int b) const {
  const int brightest = std::max(r, std::max(g, b));
  const int level = levelOf_[std::size_t(brightest)];
  if (level == 0)
    return 0;
  const auto step = [brightest](int c) {
    // Scales each channel so the brightest becomes 15, rounded. For example, (200, 100, 0) gives
    // (15, 8, 0). brightest is never 0 here, because 0 maps to level 0 and returns above.
    return (c * (kHueSteps - 1) + brightest / 2) / brightest;
  };
  const int hue = hueOf_[std::size_t((step(r) * kHueSteps + step(g)) * kHueSteps + step(b))];
  return std::uint8_t(1 + hue * kLevels + level - 1);
}

void GifPalette::Convert(std::span<const std::uint8_t> rgb, int size, AVFrame& frame) const {
  for (int y = 0; y < size; ++y) {
    const std::uint8_t* in = rgb.data() + std::size_t(y) * std::size_t(size) * 3;
    std::uint8_t* out = frame.data[0] + std::ptrdiff_t(y) * frame.linesize[0];
    for (int x = 0; x < size; ++x, in += 3)
      out[x] = IndexOf(in[0], in[1], in[2]);
  }
  // PAL8 frames keep their 256 colours in data[1], and the palette is copied there for each frame.
  std::memcpy(frame.data[1], colours_.data(), sizeof colours_);
}

}  // namespace ravix
