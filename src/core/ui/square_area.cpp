/*
 * Keeps one child widget at the largest square centred in this widget. The constructor adopts the
 * child and lifts its size limits, and each resize places it again through CentredSquare.
 */
#include "core/ui/square_area.hpp"

#include <QResizeEvent>
#include <algorithm>

namespace ravix {

QRect CentredSquare(const QRect& area) {
  const int side = std::min(area.width(), area.height());
  // A 300x200 area gives side 200 at x offset 50 and y offset 0.
  return {area.x() + (area.width() - side) / 2, area.y() + (area.height() - side) / 2, side, side};
}

SquareArea::SquareArea(QWidget* content, int preferredSide, int minimumSide, QWidget* parent)
    : QWidget(parent), content_(content), preferredSide_(preferredSide), minimumSide_(minimumSide) {
  content_->setParent(this);
  // The limits are cleared so that the child's own minimum or maximum cannot clamp the geometry
  // resizeEvent sets.
  content_->setMinimumSize(0, 0);
  content_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  content_->setGeometry(0, 0, preferredSide_, preferredSide_);
  resize(preferredSide_, preferredSide_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize SquareArea::sizeHint() const {
  return {preferredSide_, preferredSide_};
}

QSize SquareArea::minimumSizeHint() const {
  return {minimumSide_, minimumSide_};
}

void SquareArea::resizeEvent(QResizeEvent* event) {
  content_->setGeometry(CentredSquare(QRect(QPoint(0, 0), event->size())));
}

}  // namespace ravix
