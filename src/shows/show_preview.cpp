/*
 * Plays a frame list as a looping preview. Load reads the frames and rewinds, and each Tick while
 * on draws the next frame at half scale with its 1-based number, then advances.
 */
#include "shows/show_preview.hpp"

#include <string>

#include "core/palette.hpp"
#include "drawing/preview_drawing.hpp"

namespace ravix {
namespace {

constexpr int kFrameNumberSize = 5;

}  // namespace

void ShowPreview::Load(const std::filesystem::path& file) {
  frames_.clear();
  FrameListRead(file, frames_);
  index_ = 0;
}

std::optional<std::size_t> ShowPreview::Tick(Canvas& canvas) {
  if (!on_ || frames_.empty())
    return std::nullopt;
  // index_ is wrapped at the next tick, so after the last frame it stays past the end until then
  // and then starts over at 0.
  index_ %= frames_.size();
  const Drawing& frame = frames_[index_];
  DrawShowPreviewFrame(canvas, frame, index_ + 1);
  ++index_;
  return PointCount(frame);
}

void DrawShowPreviewFrame(Canvas& canvas, const Drawing& frame, std::size_t number) {
  DrawHalfScalePreview(canvas, frame, ShowPreview::kSize);
  canvas.SetPenColour(PaletteColour(kColourWhite));
  canvas.Text(0, 0, std::to_string(number), kFrameNumberSize);
}

}  // namespace ravix
