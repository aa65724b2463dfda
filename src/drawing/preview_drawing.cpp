/*
 * Draws drawing objects on a Canvas as polylines, either plainly in the current pen colour or
 * point by point in palette colours with the coordinates scaled down. The half-scale preview first
 * paints a black square and then draws each object over it.
 */
#include "drawing/preview_drawing.hpp"

#include "core/palette.hpp"

namespace ravix {
namespace {

constexpr int kHalfScale = 2;

}  // namespace

void DrawPolyline(Canvas& canvas, const DrawingObject& points) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i == 0) {
      canvas.MoveTo(points[i].x, points[i].y);
    } else {
      canvas.LineTo(points[i].x, points[i].y);
    }
  }
}

void DrawColouredPolyline(Canvas& canvas, const DrawingObject& points, int divisor) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const LaserPoint& point = points[i];
    // Integer division truncates toward zero, so with divisor 2 a point at x = 255 lands on pixel
    // 127 and one at x = -3 on pixel -1.
    const int x = point.x / divisor;
    const int y = point.y / divisor;
    canvas.SetPenColour(PaletteColour(point.colour));
    // The first point and every blanked point are reached with MoveTo, so no line is drawn into
    // them. Only lit points are joined to the point before.
    if (i == 0 || point.blanked) {
      canvas.MoveTo(x, y);
    } else {
      canvas.LineTo(x, y);
    }
    if (point.blanked)
      canvas.Ellipse(x - 1, y - 1, x + 1, y + 1);
  }
}

void DrawHalfScalePreview(Canvas& canvas, const Drawing& drawing, int size) {
  // Boxes leave out their far corner: this covers the whole picture.
  canvas.FillRectangle(0, 0, size, size, PaletteColour(kColourBlack));
  for (const DrawingObject& object : drawing)
    DrawColouredPolyline(canvas, object, kHalfScale);
}

}  // namespace ravix
