#pragma once

#include <QCheckBox>
#include <QWidget>

#include "output/laser_view.hpp"
#include "output/ui/laser_view_picture.hpp"

namespace ravix {

inline constexpr const char* kLaserViewCaption = "Laser view";
inline constexpr const char* kLaserViewGlowCaption = "Glow";

// Shows what one controller's scanner draws: the lit beam of the last moments
// on black, fading like a real beam; "Glow" draws it as a rendered video does.
class LaserViewWindow : public QWidget {
  Q_OBJECT

 public:
  LaserViewWindow(LaserView& view, const QString& deviceName, QWidget* parent = nullptr);

  LaserViewPicture* picture() const { return picture_; }

 private:
  LaserViewPicture* picture_;
  QCheckBox* glowBox_;
};

}  // namespace ravix
