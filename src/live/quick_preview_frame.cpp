/*
 * Draws the "Quick play" preview picture and the drawing thumbnails onto a Canvas. Both fill black
 * and draw each object with DrawColouredPolyline, the thumbnail with every coordinate divided by
 * 4. A selected thumbnail also gets the red frame, and IldaPreviewDrawing turns an ILDA play copy
 * frame's y for the picture.
 */
#include "live/quick_preview_frame.hpp"

#include "core/palette.hpp"
#include "drawing/preview_drawing.hpp"

namespace ravix {
namespace {

constexpr int kPictureSize = 256;
// 256 / 64 = 4, so a point at x 200 is drawn at x 50 in a thumbnail.
constexpr int kThumbnailDivisor = kPictureSize / kQuickThumbnailSize;

void DrawPicture(Canvas& canvas, const Drawing& drawing, int size, int divisor) {
  canvas.FillRectangle(0, 0, size, size, PaletteColour(kColourBlack));
  for (const DrawingObject& object : drawing)
    DrawColouredPolyline(canvas, object, divisor);
}

}  // namespace

Drawing IldaPreviewDrawing(const Drawing& frame) {
  Drawing shown = frame;
  for (DrawingObject& object : shown) {
    for (LaserPoint& p : object)
      p.y = 255 - p.y;
  }
  return shown;
}

void DrawQuickPreview(Canvas& canvas, const Drawing& drawing) {
  DrawPicture(canvas, drawing, kPictureSize, 1);
}

void DrawQuickThumbnail(Canvas& canvas, const Drawing& drawing, bool selected) {
  DrawPicture(canvas, drawing, kQuickThumbnailSize, kThumbnailDivisor);
  if (selected)
    DrawSelectionFrame(canvas, kQuickThumbnailSize);
}

void DrawSelectionFrame(Canvas& canvas, int size) {
  canvas.SetPenColour(PaletteColour(kColourRed));
  // Each pass draws one ring one pixel further in; with size 64 the two rings run from 0 to 64 and
  // from 1 to 63.
  for (int inset = 0; inset < kSelectionFrameWidth; ++inset) {
    const int far = size - inset;  // the far corner is outside the box
    canvas.Rectangle(inset, inset, far, far);
  }
}

}  // namespace ravix
