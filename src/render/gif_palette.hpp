#pragma once

#include <array>
#include <cstdint>
#include <span>

extern "C" {
#include <libavutil/frame.h>
}

namespace ravix {

// A fixed palette for laser pictures: black, and every hue (bright, pale and
// white) at brightness levels from dim glow to full beam. Each pixel takes
// the colour of the nearest hue at the nearest level, without dithering, so
// black stays black and a fading glow keeps its hue.
class GifPalette {
 public:
  GifPalette();

  // Fills `frame` (PAL8, allocated at `size`) from the `size` x `size` `rgb`.
  void Convert(std::span<const std::uint8_t> rgb, int size, AVFrame& frame) const;

 private:
  static constexpr int kHueSteps = 16;  // per channel, for the hue table

  std::uint8_t IndexOf(int r, int g, int b) const;

  std::array<std::uint32_t, 256> colours_{};  // 0xAARRGGBB
  std::array<std::uint8_t, 256> levelOf_{};   // brightest channel -> level, 0 = black
  std::array<std::uint8_t, kHueSteps * kHueSteps * kHueSteps> hueOf_{};
};

}  // namespace ravix
