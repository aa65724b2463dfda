/*
 * Strokes a track's points in order with one pen, scaling each by integer division: with divisor
 * 4, (255, 10) lands on (63, 2).
 */
#include "shows/show_display_picture.hpp"

#include "output/frame_encoder.hpp"

namespace ravix {

void DrawShowDisplay(Canvas& canvas, std::span<const DisplayPoint> points,
                     const PlaySettingsValues& settings, int divisor) {
  for (const DisplayPoint& point : points) {
    const int x = point.x / divisor;
    const int y = point.y / divisor;
    // Set before each stroke, so a line takes the colour of the point it ends at.
    canvas.SetPenColour(ScaledPaletteColour(point.colour, settings));
    if (point.blanked) {
      canvas.MoveTo(x, y);
      canvas.Ellipse(x - 1, y - 1, x + 1, y + 1);
    } else {
      canvas.LineTo(x, y);
    }
  }
}

}  // namespace ravix
