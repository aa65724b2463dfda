/*
 * Adds a player window's preview picture, wrapped in a SquareArea, and a point-count row beneath
 * it. Both labels are returned for the caller to update.
 */
#include "core/ui/preview_picture.hpp"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "core/ui/square_area.hpp"

namespace ravix {

PreviewPicture AddPreviewPicture(QVBoxLayout& layout, QWidget* parent, const QImage& image,
                                 const char* countCaption) {
  auto* picture = new QLabel;
  picture->setObjectName("preview");
  picture->setScaledContents(true);
  picture->setPixmap(QPixmap::fromImage(image));
  // The side comes from the width alone, since the image is square. A 256-pixel image asks for 256
  // and allows down to 128.
  const int side = image.width();
  // Shows 0 until the caller sets a count.
  auto* pointCount = new QLabel("0", parent);
  pointCount->setObjectName(countCaption);
  auto* count = new QHBoxLayout;
  count->addWidget(new QLabel(countCaption, parent));
  count->addWidget(pointCount, 1);
  layout.addWidget(new SquareArea(picture, side, side / 2, parent), 1);
  layout.addLayout(count);
  return {picture, pointCount};
}

}  // namespace ravix
