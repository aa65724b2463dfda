#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "output/laser_view.hpp"

namespace ravix {

// A square part of the picture that one view is drawn into, in pixels.
struct PictureTile {
  int x = 0;
  int y = 0;
  int size = 0;
};

// A square picture of lit beam stretches as a camera sees a laser: each
// stretch an anti-aliased line in its colour on black, with a soft glow
// around it. Allocates only when created.
class BeamRaster {
 public:
  explicit BeamRaster(int size);

  int size() const { return size_; }

  void Clear();
  // Draws `segment` (view positions 0..255, the view's corner 0 at the tile's
  // top left) into `tile` at the segment's intensity.
  void Draw(const BeamSegment& segment, const PictureTile& tile);
  // The picture with its glow: size * size * 3 bytes (red, green, blue), rows
  // from the top.
  void Finish(std::span<std::uint8_t> rgb);

 private:
  // Pixels from `left` to `right` and `top` to `bottom`, all inclusive.
  struct Region {
    int left, top, right, bottom;
  };

  // One box-blur pass of `in` into `out` along rows, or along columns, within
  // `region`; `in` counts as dark outside it.
  void BlurRows(const std::vector<float>& in, std::vector<float>& out, const Region& region) const;
  void BlurColumns(const std::vector<float>& in, std::vector<float>& out, const Region& region);

  int size_;
  float halfWidth_;  // of a line's core, in pixels
  int glowRadius_;   // of one blur pass, in pixels
  bool lit_ = false;
  Region litRegion_{};        // what Draw has lit since Clear, when lit_
  std::vector<float> light_;  // red, green, blue per pixel
  std::vector<float> glow_;
  std::vector<float> pass_;
  std::vector<float> columnSums_;
};

}  // namespace ravix
