/*
 * Bridges a resizable widget and the editor's kPictureCanvasSize-square logical canvas. paintEvent
 * scales the painter so PictureEditor renders in logical points, and mouse presses and moves are
 * scaled back to logical points before they reach the editor, each followed by mouseForwarded.
 * When the document asks for the cursor to be confined, the widget grabs the mouse and puts stray
 * moves back inside.
 */
#include "drawing/ui/picture_canvas_widget.hpp"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/ui/qpainter_canvas.hpp"
#include "drawing/picture_renderer.hpp"

namespace ravix {

// The widget's pixels map back to the canvas's logical 512 x 512 points.
ToolEvent PictureCanvasWidget::ToToolEvent(const QMouseEvent& event) const {
  const QPointF at = event.position();
  const auto logical = [](double pixel, int side) {
    // Example: with kPictureCanvasSize 512 and a width of 1024, pixel 300.5 gives floor(150.25) =
    // 150; max(side, 1) keeps a zero-sized widget from dividing by zero.
    return static_cast<int>(std::floor(pixel * kPictureCanvasSize / std::max(side, 1)));
  };
  return {{logical(at.x(), width()), logical(at.y(), height())},
          (event.modifiers() & Qt::ControlModifier) != 0};
}

PictureCanvasWidget::PictureCanvasWidget(PictureEditor& editor, const PictureDocument& document,
                                         QWidget* parent)
    : QWidget(parent), editor_(editor), document_(document) {
  resize(kPictureCanvasSize, kPictureCanvasSize);
  setMouseTracking(true);
  setCursor(Qt::CrossCursor);
}

QSize PictureCanvasWidget::sizeHint() const {
  return {kPictureCanvasSize, kPictureCanvasSize};
}

void PictureCanvasWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Scales logical points to the widget's current pixels, the inverse of ToToolEvent.
  painter.scale(static_cast<double>(width()) / kPictureCanvasSize,
                static_cast<double>(height()) / kPictureCanvasSize);
  QPainterCanvas canvas(painter);
  editor_.Render(canvas);
}

void PictureCanvasWidget::mousePressEvent(QMouseEvent* event) {
  // Buttons other than left and right return without touching confinement or emitting
  // mouseForwarded.
  if (event->button() == Qt::LeftButton)
    editor_.LeftDown(ToToolEvent(*event));
  else if (event->button() == Qt::RightButton)
    editor_.RightDown(ToToolEvent(*event));
  else
    return;
  // A press can start or end a tool that holds the cursor, so the grab is brought up to date at
  // once.
  FollowCursorConfinement();
  emit mouseForwarded();
}

void PictureCanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  // While grabbing, a move outside the widget is not forwarded; the cursor is set to the nearest
  // pixel inside.
  if (grabbing_ && !rect().contains(event->position().toPoint())) {
    const QPoint at = event->position().toPoint();
    const QPoint inside(std::clamp(at.x(), 0, width() - 1), std::clamp(at.y(), 0, height() - 1));
    QCursor::setPos(mapToGlobal(inside));
    return;
  }
  editor_.MouseMove(ToToolEvent(*event));
  emit mouseForwarded();
}

// The engine says when the cursor is held; a grab keeps every move coming here
// so the cursor can be put back inside.
void PictureCanvasWidget::FollowCursorConfinement() {
  // Returns early when the grab already matches, so grabMouse and releaseMouse are never repeated.
  if (document_.cursorConfined() == grabbing_)
    return;
  grabbing_ = document_.cursorConfined();
  if (grabbing_)
    grabMouse();
  else
    releaseMouse();
}

}  // namespace ravix
