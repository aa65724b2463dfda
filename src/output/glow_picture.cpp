/*
 * Renders a LaserView's visible segments into a reused RGB buffer through a BeamRaster, drawn as
 * one tile covering the whole picture.
 */
#include "output/glow_picture.hpp"

namespace ravix {

std::span<const std::uint8_t> GlowPicture::Draw(const LaserView& view,
                                                LaserView::Clock::time_point now, int side) {
  // On the first call, and whenever the side differs from the raster's, both the raster and the
  // side * side * 3 byte buffer are made anew.
  if (!raster_ || raster_->size() != side) {
    raster_ = std::make_unique<BeamRaster>(side);
    rgb_.assign(static_cast<std::size_t>(side) * side * 3, 0);
  }
  view.Visible(now, visible_);
  raster_->Clear();
  const PictureTile whole{0, 0, side};
  for (const BeamSegment& segment : visible_)
    raster_->Draw(segment, whole);
  raster_->Finish(rgb_);
  return rgb_;
}

}  // namespace ravix
