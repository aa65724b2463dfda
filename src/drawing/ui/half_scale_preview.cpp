/*
 * Builds and refreshes a half-scale drawing preview: AddHalfScalePreview places a black square
 * picture with a point-count label under the given object names, and ShowHalfScalePreview later
 * redraws that picture from a Drawing and updates the count.
 */
#include "drawing/ui/half_scale_preview.hpp"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "core/ui/qpainter_canvas.hpp"
#include "drawing/preview_drawing.hpp"

namespace ravix {

PreviewPicture AddHalfScalePreview(QVBoxLayout& layout, QWidget* parent, const char* countCaption,
                                   const char* pictureName, const char* countName) {
  // The square starts filled black until ShowHalfScalePreview draws into it.
  QImage black(kHalfScalePreviewSize, kHalfScalePreviewSize, QImage::Format_RGB32);
  black.fill(Qt::black);
  const PreviewPicture preview = AddPreviewPicture(layout, parent, black, countCaption);
  preview.picture->setObjectName(pictureName);
  preview.pointCount->setObjectName(countName);
  return preview;
}

void ShowHalfScalePreview(const PreviewPicture& preview, const Drawing& drawing) {
  preview.picture->setPixmap(QPixmap::fromImage(CanvasPicture(
      kHalfScalePreviewSize, [&](Canvas& canvas) { DrawHalfScalePreview(canvas, drawing); })));
  // The count is narrowed to int because QLabel::setNum takes an int.
  preview.pointCount->setNum(static_cast<int>(PointCount(drawing)));
}

}  // namespace ravix
