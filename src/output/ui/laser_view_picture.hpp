#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "output/glow_picture.hpp"
#include "output/laser_view.hpp"

namespace ravix {

// The lit beam of one laser view on black, repainted on a timer, as the
// largest centred square: plain lines at twice the device resolution or, with
// glow, the picture a rendered video shows.
class LaserViewPicture : public QWidget {
  Q_OBJECT

 public:
  explicit LaserViewPicture(LaserView& view, QWidget* parent = nullptr);

  void SetGlow(bool glow);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintLines(QPainter& painter, const QRect& square, LaserView::Clock::time_point now);
  void PaintGlow(QPainter& painter, const QRect& square, LaserView::Clock::time_point now);

  LaserView& view_;
  bool glow_ = false;
  std::vector<BeamSegment> visible_;
  GlowPicture glowPicture_;
  QImage glowImage_;  // over glowPicture_'s bytes
  QTimer refresh_;
};

}  // namespace ravix
