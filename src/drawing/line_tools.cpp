/*
 * Implements the two line tools. Each left click adds a pending click, and from the second click
 * on, the last two clicks are joined into the open line object, which the first joined segment
 * creates. Between events, pendingClicks keeps only the latest click. The preview draws from that
 * click to the mouse, and a right click closes the object.
 */
#include "drawing/line_tools.hpp"

#include <cstdlib>

#include "drawing/shape_generators.hpp"
#include "drawing/tool_points.hpp"

namespace ravix {

// Keeps the larger offset and flattens the other: anchor (10,10) and click (30,14) give dx 20 > dy
// 4, so the result is (30,10); equal offsets return the click unchanged.
CanvasPoint ConstrainToAxis(CanvasPoint anchor, CanvasPoint click) {
  const int dx = std::abs(click.x - anchor.x);
  const int dy = std::abs(click.y - anchor.y);
  if (dy < dx)
    return {click.x, anchor.y};
  if (dx < dy)
    return {anchor.x, click.y};
  return click;
}

void PolylineLeftDown(PictureDocument& document, ToolEvent event, bool manyPoints) {
  document.ConfineCursor();
  std::vector<LaserPoint>& pending = document.pendingClicks();
  CanvasPoint at = event.at;
  // Ctrl only acts from the second click on, since the first click has no anchor.
  if (!pending.empty() && event.ctrl)
    at = ConstrainToAxis({pending.back().x, pending.back().y}, at);
  // The last argument is true only for the first click of a run.
  pending.push_back(ToolPoint(at, document.currentColour(), kGeneratedPoint, pending.empty()));
  if (pending.size() < 2)
    return;

  const LaserPoint from = pending[pending.size() - 2];
  const LaserPoint to = pending.back();
  // For the many-point line, an oversized segment drops the new click and leaves the object
  // unchanged, so the previous click stays the anchor.
  if (manyPoints &&
      RefuseOversizedShape(document, "line",
                           LineFillCount(from.x, from.y, to.x, to.y, document.pointSpace()))) {
    pending.pop_back();
    return;
  }
  // The object is created with the segment's start as a vertex; later segments append to it.
  if (!document.openObject()) {
    LaserPoint first = from;
    first.z = kVertexPoint;
    document.SetOpenObject(document.AppendObject({first}));
  }
  const std::size_t object = *document.openObject();
  if (manyPoints) {
    DrawingObject fill;
    AppendLineFill(fill, from, to, document.pointSpace(), document.currentColour());
    for (const LaserPoint& point : fill)
      document.AppendPoint(object, point);
  }
  LaserPoint end = to;
  // The many-point line ends each segment on a vertex after its fill points, while the two-point
  // line stores the end as a generated point; either way it is unblanked so the segment draws lit.
  end.z = manyPoints ? kVertexPoint : kGeneratedPoint;
  end.blanked = 0;
  document.AppendPoint(object, end);
  // Only the newest click survives, as the start of the next segment.
  pending.erase(pending.begin(), pending.end() - 1);
  document.RecordUndoStep();
}

void PolylineRightDown(PictureDocument& document) {
  // With no open object, the next left click starts a new line object instead of extending this
  // one.
  document.SetOpenObject(std::nullopt);
  document.ReleaseCursor();
  document.pendingClicks().clear();
}

void DrawPolylinePreview(Canvas& canvas, const PictureDocument& document, ToolEvent mouse) {
  const std::vector<LaserPoint>& pending = document.pendingClicks();
  if (pending.empty())
    return;
  const CanvasPoint anchor{pending.back().x, pending.back().y};
  const CanvasPoint to = mouse.ctrl ? ConstrainToAxis(anchor, mouse.at) : mouse.at;
  canvas.SetPenColour(PaletteColour(document.currentColour()));
  canvas.MoveTo(anchor.x, anchor.y);
  canvas.LineTo(to.x, to.y);
}

}  // namespace ravix
