/*
 * Implements the Move point, Move and Scale tools, each done with two left clicks. The first click
 * saves the selection's positions with SaveMoveBackup and keeps the click in pendingClicks. Mouse
 * moves rewrite the live points from their saved positions, or leave them alone and let the
 * preview draw copies when copyObjectFlag is set. The second click restores the saved positions,
 * applies the final transform once and records an undo step. A right click restores the positions
 * and drops the backup.
 */
#include "drawing/move_tools.hpp"

#include <cstdint>
#include <cstdlib>

#include "core/truncate.hpp"
#include "drawing/preview_drawing.hpp"
#include "drawing/selection_transform.hpp"
#include "drawing/tool_points.hpp"

namespace ravix {
namespace {

// Callers only reach this with at least one pending click, so front() exists.
CanvasPoint FirstClick(const PictureDocument& document) {
  const LaserPoint& first = document.pendingClicks().front();
  return {first.x, first.y};
}

// The offset is taken in 64 bits and each result saturates to int, so huge coordinates cannot
// overflow; from (100,50) to (130,40) moves every point by (+30,-10).
PointTransform MoveBy(CanvasPoint from, CanvasPoint to) {
  const std::int64_t dx = std::int64_t{to.x} - from.x;
  const std::int64_t dy = std::int64_t{to.y} - from.y;
  return [dx, dy](LaserPoint& p) {
    p.x = SaturateToInt(p.x + dx);
    p.y = SaturateToInt(p.y + dy);
  };
}

// Each factor is scaled by 0.02, so 50 leaves a point in place, 100 doubles its distance from the
// centre, 0 collapses it onto the centre and a negative value mirrors it: centre (200,200), point
// (250,200), factor 100 gives 200 + 50*2 = 300.
PointTransform ScaleAbout(CanvasPoint centre, CanvasPoint factors) {
  return [centre, factors](LaserPoint& p) {
    p.x = TruncateCoordinate(centre.x + (static_cast<double>(p.x) - centre.x) * factors.x * 0.02);
    p.y = TruncateCoordinate(centre.y + (static_cast<double>(p.y) - centre.y) * factors.y * 0.02);
  };
}

// The first click saves the selection's positions and is kept.
void StartTransform(PictureDocument& document, ToolEvent event) {
  document.ConfineCursor();
  document.SaveMoveBackup();
  document.pendingClicks().push_back(LaserPoint{event.at.x, event.at.y});
}

// The live view: every saved point from its saved position, or nothing to
// change when copies are to be made (the preview shows them).
void ShowTransform(PictureDocument& document, const PointTransform& transform) {
  if (document.pendingClicks().empty() || document.copyObjectFlag())
    return;
  // Starting each point from its saved position keeps mouse moves from piling up on each other.
  for (const MoveBackupEntry& entry : document.moveBackup()) {
    LaserPoint& point = document.MutablePoint(entry.ref);
    LaserPoint moved = entry.saved;
    transform(moved);
    point.x = moved.x;
    point.y = moved.y;
  }
}

void ApplyTransform(PictureDocument& document, const PointTransform& transform) {
  // The positions are restored first so the final transform starts from the original positions,
  // not from the live view; TransformSelection then moves the points or makes copies.
  document.RestoreMoveBackup();
  TransformSelection(document, document.copyObjectFlag(), transform);
  // An empty selection changes nothing, so no undo step is recorded for it.
  if (!document.selection().empty())
    document.RecordUndoStep();
  document.DropMoveBackup();
  document.pendingClicks().clear();
  document.ReleaseCursor();
}

void DrawTransformPreview(Canvas& canvas, const PictureDocument& document,
                          const PointTransform& transform) {
  if (document.pendingClicks().empty() || !document.copyObjectFlag())
    return;
  for (const DrawingObject& copy : TransformedSelectionCopies(document, transform))
    DrawColouredPolyline(canvas, copy, 1);
}

// The centre is the first click, and the factors are the mouse's offset from it.
PointTransform ScaleTo(const PictureDocument& document, ToolEvent mouse) {
  const CanvasPoint centre = FirstClick(document);
  return ScaleAbout(centre, ScaleFactors(centre, mouse));
}

}  // namespace

// On the first click, the first point near the click (in object order, then point order) becomes
// the selection and its position is saved. The second click puts every selected point at the click
// position.
void MovePointLeftDown(PictureDocument& document, ToolEvent event) {
  document.ConfineCursor();
  std::vector<LaserPoint>& pending = document.pendingClicks();
  if (pending.empty()) {
    document.ClearSelection();
    const Drawing& drawing = document.drawing();
    bool found = false;
    for (std::size_t o = 0; o < drawing.size() && !found; ++o) {
      for (std::size_t p = 0; p < drawing[o].size() && !found; ++p) {
        if (NearPointTest(drawing[o][p], event.at)) {
          document.Select({o, p});
          found = true;
        }
      }
    }
    // The backup is taken after selecting, so it holds the chosen point; the click is kept even
    // when no point was found, so the second click still finishes the tool.
    document.SaveMoveBackup();
    pending.push_back(LaserPoint{event.at.x, event.at.y});
    return;
  }
  for (const PointRef& ref : document.selection().entries()) {
    document.MutablePoint(ref).x = event.at.x;
    document.MutablePoint(ref).y = event.at.y;
  }
  document.ClearSelection();
  document.DropMoveBackup();
  pending.clear();
  document.ReleaseCursor();
  // The undo step is recorded even when no point was selected.
  document.RecordUndoStep();
}

void MovePointMouseMove(PictureDocument& document, ToolEvent event) {
  if (document.pendingClicks().empty())
    return;
  for (const PointRef& ref : document.selection().entries()) {
    document.MutablePoint(ref).x = event.at.x;
    document.MutablePoint(ref).y = event.at.y;
  }
}

void MovePointRightDown(PictureDocument& document) {
  // Whatever the backup holds is put back, which returns a dragged point to where it started.
  document.RestoreMoveBackup();
  document.ClearSelection();
  document.DropMoveBackup();
  document.pendingClicks().clear();
  document.ReleaseCursor();
}

void MoveLeftDown(PictureDocument& document, ToolEvent event) {
  if (document.pendingClicks().empty()) {
    StartTransform(document, event);
    return;
  }
  ApplyTransform(document, MoveBy(FirstClick(document), event.at));
}

void MoveMouseMove(PictureDocument& document, ToolEvent event) {
  if (!document.pendingClicks().empty())
    ShowTransform(document, MoveBy(FirstClick(document), event.at));
}

void ScaleLeftDown(PictureDocument& document, ToolEvent event) {
  if (document.pendingClicks().empty()) {
    StartTransform(document, event);
    return;
  }
  ApplyTransform(document, ScaleTo(document, event));
}

void ScaleMouseMove(PictureDocument& document, ToolEvent event) {
  if (!document.pendingClicks().empty())
    ShowTransform(document, ScaleTo(document, event));
}

void TransformRightDown(PictureDocument& document) {
  // With no transform started, a right click does nothing and the selection stays.
  if (document.pendingClicks().empty())
    return;
  document.RestoreMoveBackup();
  document.DropMoveBackup();
  document.pendingClicks().clear();
  document.ReleaseCursor();
}

void DrawMovePreview(Canvas& canvas, const PictureDocument& document, ToolEvent mouse) {
  if (!document.pendingClicks().empty())
    DrawTransformPreview(canvas, document, MoveBy(FirstClick(document), mouse.at));
}

void DrawScalePreview(Canvas& canvas, const PictureDocument& document, ToolEvent mouse) {
  if (!document.pendingClicks().empty())
    DrawTransformPreview(canvas, document, ScaleTo(document, mouse));
}

// The factors are the click's offset from the centre, and a 50-pixel offset means unchanged size.
// With Ctrl, both axes take the larger magnitude, each keeping its own sign: centre (0,0) and
// click (30,-60) give |30| < |60|, so the result is (60,-60).
CanvasPoint ScaleFactors(CanvasPoint centre, ToolEvent click) {
  int sx = SaturateToInt(std::int64_t{click.at.x} - centre.x);
  int sy = SaturateToInt(std::int64_t{click.at.y} - centre.y);
  if (click.ctrl) {
    if (std::abs(sx) < std::abs(sy)) {
      sx = sx > 0 ? std::abs(sy) : -std::abs(sy);
    } else {
      sy = sy > 0 ? std::abs(sx) : -std::abs(sx);
    }
  }
  return {sx, sy};
}

}  // namespace ravix
