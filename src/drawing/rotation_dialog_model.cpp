/*
 * Holds the rotation dialog's angle and centre and applies them to the picture's selection.
 * RenderPreview draws the selected points rotated, and Ok rotates the selection in the document
 * through TransformSelection. Both go through Rotate, so the preview and the result use the same
 * arithmetic.
 */
#include "drawing/rotation_dialog_model.hpp"

#include <algorithm>

#include "drawing/picture_document.hpp"
#include "drawing/picture_renderer.hpp"
#include "drawing/preview_drawing.hpp"
#include "drawing/selection_transform.hpp"
#include "drawing/tool_points.hpp"
#include "core/transform_primitives.hpp"

namespace ravix {
namespace {

// The selection in its order, as one list of points.
DrawingObject SelectedPoints(const PictureDocument& document) {
  DrawingObject points;
  for (const PointRef& ref : document.selection().entries())
    points.push_back(document.Point(ref));
  return points;
}

}  // namespace

void RotationDialogModel::SetAngle(int degrees) {
  // An angle outside 0..kMaxRotationAngle is held at the nearer end, so -10 becomes 0.
  angle_ = std::clamp(degrees, 0, kMaxRotationAngle);
}

void RotationDialogModel::Rotate(LaserPoint& point) const {
  double x = point.x;
  double y = point.y;
  // centre_ is in preview pixels. Scaling it by kEditorFileScale puts it in point coordinates,
  // which matches the division by the same factor when the points are drawn and the red marker
  // drawn at centre_ unscaled.
  RotateAbout(RotationAngle(), kEditorFileScale * centre_.x, kEditorFileScale * centre_.y, x, y);
  // The rotated value is clamped into the 32-bit range and truncated toward zero, so rotating the
  // same point twice can drift by a unit.
  point.x = TruncateCoordinate(x);
  point.y = TruncateCoordinate(y);
}

void RotationDialogModel::RenderPreview(Canvas& canvas, const PictureDocument& document) const {
  canvas.FillRectangle(0, 0, kRotationPreviewSize - 1, kRotationPreviewSize - 1,
                       PaletteColour(kColourBlack));
  DrawingObject points = SelectedPoints(document);
  // With the copy flag set the originals stay in the picture, so they are drawn unrotated first
  // and the rotated copies are drawn over them.
  if (document.copyObjectFlag())
    DrawColouredPolyline(canvas, points, kEditorFileScale);
  for (LaserPoint& point : points)
    Rotate(point);
  DrawColouredPolyline(canvas, points, kEditorFileScale);
  canvas.SetPenColour(kSelectionRed);
  canvas.Rectangle(centre_.x - 2, centre_.y - 2, centre_.x + 2, centre_.y + 2);
}

void RotationDialogModel::Ok(PictureDocument& document) const {
  TransformSelection(document, document.copyObjectFlag(),
                     [this](LaserPoint& point) { Rotate(point); });
  // MarkChanged runs only when something was selected to rotate. Changed runs either way.
  if (!document.selection().empty())
    document.MarkChanged();
  document.Changed();
}

}  // namespace ravix
