/*
 * Clips one rolling text object against one picture edge. Beyond gives each point's signed
 * distance past the edge; that distance decides which points stay and where ClipToEdge adds a
 * crossing point.
 */
#include "live/rolling_text_clip.hpp"

namespace ravix {
namespace {

// How far a point lies beyond the edge: > 0 outside, 0 on it, < 0 inside.
std::int32_t Beyond(const LaserPoint& p, PictureEdge edge) {
  switch (edge) {
    case PictureEdge::kLeft:
      return -p.x;
    case PictureEdge::kRight:
      return p.x - 255;
    case PictureEdge::kTop:
      return -p.y;
    case PictureEdge::kBottom:
      return p.y - 255;
  }
  // Reached only for an edge value outside the four cases; 0 counts as on the edge, so the point
  // is kept.
  return 0;
}

}  // namespace

DrawingObject ClipObjectAtEdge(const DrawingObject& object, PictureEdge edge) {
  DrawingObject clipped;
  clipped.reserve(object.size() + 2);
  for (std::size_t i = 0; i < object.size(); ++i) {
    LaserPoint point = object[i];
    const std::int32_t beyond = Beyond(point, edge);
    if (i > 0) {
      const LaserPoint& previous = object[i - 1];
      const std::int32_t previousBeyond = Beyond(previous, edge);
      // A distance of 0 counts as neither side, so a move from or to a point on the edge adds no
      // crossing. For the left edge, previous x -10 then x 20 is a move that enters.
      const bool enters = previousBeyond > 0 && beyond < 0;
      const bool leaves = previousBeyond < 0 && beyond > 0;
      if ((enters || leaves) && !point.blanked) {
        const EdgePoint at = ClipToEdge(edge, previous.x, previous.y, point.x, point.y);
        LaserPoint crossing;
        crossing.x = at.x;
        crossing.y = at.y;
        crossing.z = 0;
        crossing.colour = previous.colour;
        crossing.blanked = enters ? 1 : 0;
        clipped.push_back(crossing);
      }
      if (previousBeyond > 0 && beyond == 0)
        point.blanked = 1;
    }
    // Points on the edge (beyond 0) are kept, as are those inside.
    if (beyond <= 0)
      clipped.push_back(point);
  }
  return clipped;
}

}  // namespace ravix
