#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "output/beam_raster.hpp"
#include "output/laser_view.hpp"

namespace ravix {

// A laser view drawn as a rendered video draws a controller's view: the
// visible beam through a BeamRaster that fills a square picture. Allocates
// only when the side changes.
class GlowPicture {
 public:
  // What `view` shows at `now`, `side` pixels square: side * side * 3 bytes
  // (red, green, blue), rows from the top. Valid until the next call.
  std::span<const std::uint8_t> Draw(const LaserView& view, LaserView::Clock::time_point now,
                                     int side);

 private:
  std::unique_ptr<BeamRaster> raster_;
  std::vector<std::uint8_t> rgb_;
  std::vector<BeamSegment> visible_;
};

}  // namespace ravix
