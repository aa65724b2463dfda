#pragma once

class QImage;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace ravix {

// A player window's preview: the picture, and below it a row with the point
// count after its caption ("Pointcount" or "PointCount"), which is also the
// count label's object name.
struct PreviewPicture {
  QLabel* picture;
  QLabel* pointCount;
};

// Adds the preview to `layout`, showing square `image` and 0. The picture asks
// for the image's size and scales, square, down to half of it or up with the
// window.
PreviewPicture AddPreviewPicture(QVBoxLayout& layout, QWidget* parent, const QImage& image,
                                 const char* countCaption);

}  // namespace ravix
