/*
 * Mouse handlers and rubber-band previews for the arc, ellipse, rectangle, polygon and point
 * tools. Each left click is pushed into the document's pending clicks while the cursor is
 * confined. Once a tool has all its clicks, it samples the shape, appends it as a new object with
 * an undo step, and clears the clicks and frees the cursor through Finish. A right click drops the
 * pending clicks, and the previews read the same clicks with the mouse position to show what the
 * next click would make.
 */
#include "drawing/shape_tools.hpp"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "drawing/preview_drawing.hpp"
#include "drawing/shape_generators.hpp"
#include "drawing/tool_points.hpp"

namespace ravix {
namespace {

CanvasPoint At(const LaserPoint& p) {
  return {p.x, p.y};
}

// Pushes the click; true when it is the `needed`-th.
bool PushClick(PictureDocument& document, ToolEvent event, std::size_t needed) {
  // The cursor is confined on every click and freed only by Finish or ShapeRightDown.
  document.ConfineCursor();
  std::vector<LaserPoint>& pending = document.pendingClicks();
  // Only the first pending click is blanked, since the list is still empty when it is made.
  pending.push_back(ToolPoint(event.at, document.currentColour(), kVertexPoint, pending.empty()));
  // Uses >= rather than ==, so a list that somehow grew past `needed` still finishes.
  return pending.size() >= needed;
}

void Finish(PictureDocument& document, std::optional<DrawingObject> shape) {
  // With no shape, because it was refused or came out empty, nothing is appended and no undo step
  // is recorded. The clicks are still cleared and the cursor freed.
  if (shape) {
    document.AppendObject(std::move(*shape));
    document.RecordUndoStep();
  }
  document.pendingClicks().clear();
  document.ReleaseCursor();
}

DrawingObject RectangleCorners(const LaserPoint& p, const LaserPoint& q, std::uint8_t colour) {
  // Corners go p, (p.x, q.y), q, (q.x, p.y) and back to p's position. The first click keeps its
  // own blanked flag, while the corners made here are lit. For example, p = (0,0) and q = (10,5)
  // give (0,0), (0,5), (10,5), (10,0), (0,0).
  return {p, ToolPoint({p.x, q.y}, colour, kVertexPoint, false), q,
          ToolPoint({q.x, p.y}, colour, kVertexPoint, false),
          ToolPoint({p.x, p.y}, colour, kVertexPoint, false)};
}

DrawingObject PolygonShape(const PictureDocument& document, CanvasPoint centre,
                           CanvasPoint radius) {
  DrawingObject vertices =
      PolygonVertices(centre.x, centre.y, radius.x, radius.y, document.polygonSides());
  // The sampled vertices are restamped as lit vertex points in the current colour. Only the first
  // is then blanked, so the closing copy is lit.
  for (LaserPoint& vertex : vertices)
    vertex = ToolPoint(At(vertex), document.currentColour(), kVertexPoint, false);
  if (!vertices.empty())
    vertices.front().blanked = 1;
  return vertices;
}

// The vertices joined by LineFill points; none when that makes too many.
std::optional<DrawingObject> FilledOrRefused(PictureDocument& document, std::string_view kind,
                                             const DrawingObject& vertices) {
  // The fill points are counted before any are made, so a huge polygon or rectangle shows a
  // message and is dropped instead of being built.
  if (RefuseOversizedShape(document, kind,
                           FillBetweenVerticesCount(vertices, document.pointSpace())))
    return std::nullopt;
  return FillBetweenVertices(vertices, document.pointSpace(), document.currentColour());
}

}  // namespace

// Moves the second point along the shorter side so that both sides equal the longer, keeping each
// direction. For example, first (0,0) and second (10,-4) give (10,-10). A coordinate equal to the
// first point's stays, so the box stays flat.
CanvasPoint SquareBoxCorner(CanvasPoint first, CanvasPoint second) {
  const int w = std::abs(second.x - first.x);
  const int h = std::abs(second.y - first.y);
  CanvasPoint corner = second;
  if (h > w) {
    if (second.x > first.x)
      corner.x = first.x + h;
    else if (second.x < first.x)
      corner.x = first.x - h;
  } else if (h < w) {
    if (second.y > first.y)
      corner.y = first.y + w;
    else if (second.y < first.y)
      corner.y = first.y - w;
  }
  return corner;
}

void ArcLeftDown(PictureDocument& document, ToolEvent event) {
  // Three clicks in order: the centre, the start (which also sets the radius), and the end
  // direction.
  if (!PushClick(document, event, 3))
    return;
  const std::vector<LaserPoint>& c = document.pendingClicks();
  DrawingObject arc =
      ArcFill(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, document.pointSpace());
  MarkShapeEnds(arc, document.currentColour());
  Finish(document, std::move(arc));
}

void CircleLeftDown(PictureDocument& document, ToolEvent event) {
  // With Ctrl held, the second click is squared before it is stored, which makes the box draw a
  // circle.
  if (document.pendingClicks().size() == 1 && event.ctrl)
    event.at = SquareBoxCorner(At(document.pendingClicks()[0]), event.at);
  if (!PushClick(document, event, 2))
    return;
  const std::vector<LaserPoint>& c = document.pendingClicks();
  // The sample count depends only on the box size, so a click far off the canvas is refused before
  // EllipseFill would sample millions of points.
  if (RefuseOversizedShape(document, "ellipse",
                           EllipseFillSampleCount(c[0].x, c[0].y, c[1].x, c[1].y))) {
    Finish(document, std::nullopt);
    return;
  }
  DrawingObject ellipse = EllipseFill(c[0].x, c[0].y, c[1].x, c[1].y, document.pointSpace());
  // A flat box gives no ellipse, and the clicks are dropped without adding an object.
  if (ellipse.empty()) {
    Finish(document, std::nullopt);
    return;
  }
  MarkShapeEnds(ellipse, document.currentColour());
  Finish(document, std::move(ellipse));
}

void RectangleLeftDown(PictureDocument& document, ToolEvent event, bool manyPoints) {
  if (!PushClick(document, event, 2))
    return;
  const std::vector<LaserPoint>& c = document.pendingClicks();
  const std::uint8_t colour = document.currentColour();
  DrawingObject corners = RectangleCorners(c[0], c[1], colour);
  // manyPoints joins the corners with LineFill points at the point spacing. Otherwise the object
  // is just the five corners.
  Finish(document,
         manyPoints ? FilledOrRefused(document, "rectangle", corners) : std::move(corners));
}

void PolygonLeftDown(PictureDocument& document, ToolEvent event, bool manyPoints) {
  if (!PushClick(document, event, 2))
    return;
  const std::vector<LaserPoint>& c = document.pendingClicks();
  DrawingObject vertices = PolygonShape(document, At(c[0]), At(c[1]));
  Finish(document,
         manyPoints ? FilledOrRefused(document, "polygon", vertices) : std::move(vertices));
}

void PointLeftDown(PictureDocument& document, ToolEvent event) {
  // A single blanked point of z kSinglePoint. It needs no pending clicks and is added on each
  // click.
  document.AppendObject({ToolPoint(event.at, document.currentColour(), kSinglePoint, true)});
  document.RecordUndoStep();
}

void ShapeRightDown(PictureDocument& document) {
  document.pendingClicks().clear();
  document.ReleaseCursor();
}

void DrawArcPreview(Canvas& canvas, const PictureDocument& document, ToolEvent mouse) {
  const std::vector<LaserPoint>& c = document.pendingClicks();
  if (c.empty())
    return;
  canvas.SetPenColour(PaletteColour(document.currentColour()));
  // After one click the preview is a line from the centre to the mouse. After two it marks the
  // centre with a small square and draws the arc ending toward the mouse.
  if (c.size() == 1) {
    canvas.MoveTo(c[0].x, c[0].y);
    canvas.LineTo(mouse.at.x, mouse.at.y);
    return;
  }
  canvas.Rectangle(c[0].x - 2, c[0].y - 2, c[0].x + 2, c[0].y + 2);
  DrawPolyline(canvas, ArcFill(c[0].x, c[0].y, c[1].x, c[1].y, mouse.at.x, mouse.at.y,
                               document.pointSpace()));
}

void DrawCirclePreview(Canvas& canvas, const PictureDocument& document, ToolEvent mouse) {
  const std::vector<LaserPoint>& c = document.pendingClicks();
  if (c.empty())
    return;
  // The ellipse preview draws in the colour stored with the first click rather than the current
  // colour.
  const CanvasPoint corner = mouse.ctrl ? SquareBoxCorner(At(c[0]), mouse.at) : mouse.at;
  canvas.SetPenColour(PaletteColour(c[0].colour));
  canvas.Ellipse(c[0].x, c[0].y, corner.x, corner.y);
}

void DrawRectanglePreview(Canvas& canvas, const PictureDocument& document, ToolEvent mouse) {
  const std::vector<LaserPoint>& c = document.pendingClicks();
  if (c.empty())
    return;
  canvas.SetPenColour(PaletteColour(document.currentColour()));
  canvas.Rectangle(c[0].x, c[0].y, mouse.at.x, mouse.at.y);
}

void DrawPolygonPreview(Canvas& canvas, const PictureDocument& document, ToolEvent mouse) {
  const std::vector<LaserPoint>& c = document.pendingClicks();
  if (c.empty())
    return;
  canvas.SetPenColour(PaletteColour(document.currentColour()));
  DrawPolyline(canvas, PolygonShape(document, At(c[0]), mouse.at));
}

}  // namespace ravix
