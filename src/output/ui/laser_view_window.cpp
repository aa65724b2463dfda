/*
 * Builds the window for one laser view. The picture fills it edge to edge above a thin row holding
 * the glow box, and the box's toggled signal is wired straight to SetGlow, which switches the
 * picture between plain lines and glow.
 */
#include "output/ui/laser_view_window.hpp"

#include <QVBoxLayout>

namespace ravix {

LaserViewWindow::LaserViewWindow(LaserView& view, const QString& deviceName, QWidget* parent)
    : QWidget(parent, Qt::Window),
      picture_(new LaserViewPicture(view, this)),
      glowBox_(new QCheckBox(kLaserViewGlowCaption, this)) {
  setWindowTitle(QString("%1 %2").arg(kLaserViewCaption, deviceName));
  glowBox_->setObjectName("glow");
  connect(glowBox_, &QCheckBox::toggled, picture_, &LaserViewPicture::SetGlow);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(picture_, 1);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(6, 3, 6, 3);
  row->addWidget(glowBox_);
  row->addStretch();
  layout->addLayout(row);
  resize(sizeHint());
}

}  // namespace ravix
