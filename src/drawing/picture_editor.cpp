/*
 * Routes the window's mouse, key and button events to the active tool's handlers over one
 * PictureDocument, and draws the picture with that tool's preview. Each event position is first
 * clamped while the document confines the cursor. Clicks record the last click position, and a
 * handled click marks the document changed. Mouse moves store the event in mouse_, so Render draws
 * the preview there. Choosing a tool or pressing Escape first cancels any tool in progress.
 */
#include "drawing/picture_editor.hpp"

#include <algorithm>
#include <cctype>

#include "drawing/line_edit_tools.hpp"
#include "drawing/line_tools.hpp"
#include "drawing/move_tools.hpp"
#include "drawing/picture_renderer.hpp"
#include "drawing/select_tools.hpp"
#include "drawing/selection_transform.hpp"
#include "drawing/shape_tools.hpp"

namespace ravix {

void PictureEditor::ChooseTool(DrawingTool tool) {
  // A button or menu choice shows the tool's message; a letter key shows its keyMessage instead.
  ChooseToolBy(tool, ToolInfo(tool).message);
}

void PictureEditor::ChooseToolBy(DrawingTool tool, const char* message) {
  CancelToolInProgress();
  activeTool_ = tool;
  document_.ShowMessage(message);
}

// Saved positions come back, clicks and the open line object are dropped.
void PictureEditor::CancelToolInProgress() {
  // The positions are restored before the backup is dropped; dropping first would leave live-moved
  // points where the mouse left them.
  document_.RestoreMoveBackup();
  document_.DropMoveBackup();
  document_.pendingClicks().clear();
  document_.SetOpenObject(std::nullopt);
  document_.ReleaseCursor();
}

ToolEvent PictureEditor::Confined(ToolEvent event) const {
  if (document_.cursorConfined()) {
    // Each coordinate is pulled into 0..kPictureCanvasSize-1, so x = -5 becomes 0.
    event.at.x = std::clamp(event.at.x, 0, kPictureCanvasSize - 1);
    event.at.y = std::clamp(event.at.y, 0, kPictureCanvasSize - 1);
  }
  return event;
}

void PictureEditor::LeftDown(ToolEvent event) {
  event = Confined(event);
  // The click position is recorded before dispatch, even when no tool is active.
  document_.SetLastClick(event.at);
  using T = DrawingTool;
  switch (activeTool_) {
    // With no tool active, nothing is marked changed, so no redraw is asked for.
    case T::kNone:
      return;
    case T::kLine2P:
    case T::kLineMP:
      PolylineLeftDown(document_, event, activeTool_ == T::kLineMP);
      break;
    case T::kArc:
      ArcLeftDown(document_, event);
      break;
    case T::kCircle:
      CircleLeftDown(document_, event);
      break;
    case T::kRectangle:
    case T::kRectangleMP:
      RectangleLeftDown(document_, event, activeTool_ == T::kRectangleMP);
      break;
    case T::kPolygon:
    case T::kPolygonMP:
      PolygonLeftDown(document_, event, activeTool_ == T::kPolygonMP);
      break;
    case T::kPoint:
      PointLeftDown(document_, event);
      break;
    case T::kSelectPoint:
      SelectPointLeftDown(document_, event);
      break;
    case T::kSelectObject:
      SelectObjectLeftDown(document_, event);
      break;
    case T::kMovePoint:
      MovePointLeftDown(document_, event);
      break;
    case T::kAddPoint:
      AddPointLeftDown(document_, event);
      break;
    case T::kXChange:
      XChangeLeftDown(document_, event);
      break;
    case T::kBlankLine:
      BlankLineLeftDown(document_, event);
      break;
    case T::kMove:
      MoveLeftDown(document_, event);
      break;
    case T::kScale:
      ScaleLeftDown(document_, event);
      break;
    case T::kDropper:
      DropperLeftDown(document_, event);
      break;
  }
  // Marking the document changed after each handled click lets the host redraw the canvas.
  document_.Changed();
}

void PictureEditor::RightDown(ToolEvent event) {
  event = Confined(event);
  document_.SetLastClick(event.at);
  using T = DrawingTool;
  switch (activeTool_) {
    case T::kLine2P:
    case T::kLineMP:
      PolylineRightDown(document_);
      break;
    case T::kArc:
    case T::kCircle:
    case T::kRectangle:
    case T::kRectangleMP:
    case T::kPolygon:
    case T::kPolygonMP:
      ShapeRightDown(document_);
      break;
    case T::kSelectPoint:
    case T::kSelectObject:
      SelectRightDown(document_);
      break;
    case T::kMovePoint:
      MovePointRightDown(document_);
      break;
    case T::kMove:
    case T::kScale:
      TransformRightDown(document_);
      break;
    // These tools act on a single click and keep nothing pending, so a right click does nothing
    // and asks for no redraw.
    case T::kNone:
    case T::kPoint:
    case T::kAddPoint:
    case T::kXChange:
    case T::kBlankLine:
    case T::kDropper:
      return;
  }
  document_.Changed();
}

void PictureEditor::MouseMove(ToolEvent event) {
  event = Confined(event);
  document_.SetMousePosition(event.at);
  mouse_ = event;
  using T = DrawingTool;
  switch (activeTool_) {
    case T::kMovePoint:
      MovePointMouseMove(document_, event);
      break;
    case T::kMove:
      MoveMouseMove(document_, event);
      break;
    case T::kScale:
      ScaleMouseMove(document_, event);
      break;
    default:
      break;
  }
  // Only a tool with pending clicks has a preview or live transform to update, so other moves do
  // not redraw.
  if (!document_.pendingClicks().empty())
    document_.Changed();
}

namespace {

// The window's letter keys beside the tools'.
constexpr const char* kEditorKeyLetters = "ETU";

}  // namespace

std::string PictureEditor::KeyLetters() {
  // With this tool table, the result is "LACRPSOXBMZETU".
  return ToolKeyLetters() + kEditorKeyLetters;
}

void PictureEditor::KeyPress(char key) {
  // Escape cancels the tool in progress, clears the selection and leaves no tool active.
  if (key == kEscapeKey) {
    CancelToolInProgress();
    document_.ClearSelection();
    document_.Changed();
    activeTool_ = DrawingTool::kNone;
    document_.ShowMessage("Esc _cancel cancle");
    return;
  }
  // Tool keys are checked before E, T and U, and no tool row uses those letters, so they always
  // reach the switch below.
  if (const auto tool = ToolForKey(key)) {
    ChooseToolBy(*tool, ToolInfo(*tool).keyMessage);
    return;
  }
  switch (std::toupper(static_cast<unsigned char>(key))) {
    case 'E':
      document_.Erase();
      document_.ShowMessage("E _erase ...");
      break;
    case 'T':
      document_.ShowMessage("T _text ...");
      document_.host().OpenTextWindow();
      break;
    case 'U':
      // An undo index of 0 or below means there is no step to undo, so only the "!" message is
      // shown.
      if (document_.undoHistory().undoIndex() <= 0) {
        document_.ShowMessage("U _undo !");
      } else {
        document_.ShowMessage("U _undo success!");
        document_.Undo();
      }
      break;
    default:
      break;
  }
}

void PictureEditor::HorizontalMirror() {
  // true selects the horizontal mirror and false the vertical one; both act on the current
  // selection.
  MirrorSelection(document_, true);
}

void PictureEditor::VerticalMirror() {
  MirrorSelection(document_, false);
}

void PictureEditor::TextButton() {
  document_.ShowMessage("T Text Import text...");
  document_.host().OpenTextWindow();
}

RotationDialogModel& PictureEditor::OpenRotation() {
  // The model is returned so the window can work with the dialog it just activated.
  rotation_.Activate();
  return rotation_;
}

void PictureEditor::Render(Canvas& canvas) const {
  // The picture is drawn first and the preview on top of it; tools without a preview get the
  // picture only.
  RenderPicture(canvas, document_);
  using T = DrawingTool;
  switch (activeTool_) {
    case T::kLine2P:
    case T::kLineMP:
      DrawPolylinePreview(canvas, document_, mouse_);
      break;
    case T::kArc:
      DrawArcPreview(canvas, document_, mouse_);
      break;
    case T::kCircle:
      DrawCirclePreview(canvas, document_, mouse_);
      break;
    case T::kRectangle:
    case T::kRectangleMP:
      DrawRectanglePreview(canvas, document_, mouse_);
      break;
    case T::kPolygon:
    case T::kPolygonMP:
      DrawPolygonPreview(canvas, document_, mouse_);
      break;
    case T::kSelectPoint:
    case T::kSelectObject:
      DrawSelectionBoxPreview(canvas, document_, mouse_);
      break;
    case T::kMove:
      DrawMovePreview(canvas, document_, mouse_);
      break;
    case T::kScale:
      DrawScalePreview(canvas, document_, mouse_);
      break;
    default:
      break;
  }
}

}  // namespace ravix
