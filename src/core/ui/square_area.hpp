#pragma once

#include <QRect>
#include <QWidget>

namespace ravix {

// The largest square that fits in `area`, centred in it.
QRect CentredSquare(const QRect& area);

// Holds one widget as the largest centred square that fits in the area, so a
// picture grows and shrinks with its window and stays square. The held widget
// draws at whatever side it is given.
class SquareArea : public QWidget {
 public:
  // `preferredSide` is the side the area asks for, `minimumSide` the least it
  // accepts. The held widget starts at the preferred side.
  SquareArea(QWidget* content, int preferredSide, int minimumSide, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QWidget* content() const { return content_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* content_;
  int preferredSide_;
  int minimumSide_;
};

}  // namespace ravix
