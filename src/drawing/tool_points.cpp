/*
 * Helpers shared by the drawing tools. They turn canvas positions into LaserPoints, stamp sampled
 * shapes with vertex and generated markers, join vertices with LineFill points, and refuse shapes
 * whose point count is too large. FillBetweenVerticesCount adds up the same LineFillCount values
 * that FillBetweenVertices would build, so the size check can run before anything is made.
 */
#include "drawing/tool_points.hpp"

#include <algorithm>
#include <limits>

#include "drawing/shape_generators.hpp"

namespace ravix {

std::int32_t TruncateCoordinate(double value) {
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  // Clamping before the cast matters, because converting an out-of-range double to int32 is
  // undefined behaviour. So 3e9 becomes 2147483647, and -2.7 truncates to -2.
  return static_cast<std::int32_t>(std::clamp(value, kLow, kHigh));
}

LaserPoint ToolPoint(CanvasPoint at, std::uint8_t colour, std::int32_t z, bool blanked) {
  return LaserPoint{at.x, at.y, z, colour, kStateNormal, static_cast<std::uint8_t>(blanked)};
}

void AppendLineFill(DrawingObject& object, const LaserPoint& from, const LaserPoint& to,
                    std::int32_t spacing, std::uint8_t colour) {
  for (const LaserPoint& p : LineFill(from.x, from.y, to.x, to.y, spacing))
    object.push_back(ToolPoint({p.x, p.y}, colour, kGeneratedPoint, false));
}

void MarkShapeEnds(DrawingObject& shape, std::uint8_t colour) {
  for (LaserPoint& point : shape) {
    point.colour = colour;
    point.z = kGeneratedPoint;
    point.blanked = 0;
    point.state = kStateNormal;
  }
  if (shape.empty())
    return;
  shape.front().z = kVertexPoint;
  shape.back().z = kVertexPoint;
  // Both ends are marked as vertices, so a one-point shape is a vertex at both ends at once. Only
  // the first is blanked, so the beam arrives at the shape unlit.
  shape.front().blanked = 1;
}

DrawingObject FillBetweenVertices(const DrawingObject& vertices, std::int32_t spacing,
                                  std::uint8_t colour) {
  DrawingObject object;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    if (i > 0)
      AppendLineFill(object, vertices[i - 1], vertices[i], spacing, colour);
    // Vertices are copied unchanged, each after the fill points that lead to it.
    object.push_back(vertices[i]);
  }
  return object;
}

std::uint64_t FillBetweenVerticesCount(const DrawingObject& vertices, std::int32_t spacing) {
  std::uint64_t count = 0;
  for (std::size_t i = 1; i < vertices.size(); ++i) {
    const LaserPoint& from = vertices[i - 1];
    const LaserPoint& to = vertices[i];
    // Only fill points are counted, not the vertices, which matches what ShapeSizeRefusal is
    // given.
    count += LineFillCount(from.x, from.y, to.x, to.y, spacing);
  }
  return count;
}

bool RefuseOversizedShape(PictureDocument& document, std::string_view kind, std::uint64_t count) {
  const auto refusal = ShapeSizeRefusal(kind, count);
  if (refusal)
    document.ShowMessage(*refusal);
  return refusal.has_value();
}

}  // namespace ravix
