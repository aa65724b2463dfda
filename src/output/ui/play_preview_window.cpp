/*
 * Shows the playing file's name and point count below a black square picture area, with a play
 * toolbar connected to the session's live panel so its buttons act on the running play.
 * ShowPlayFile only sets the two labels.
 */
#include "output/ui/play_preview_window.hpp"

#include <QGridLayout>
#include <QLabel>

#include "core/ui/square_area.hpp"
#include "output/ui/play_toolbar.hpp"

namespace ravix {
namespace {

constexpr int kPictureSide = 256;

}  // namespace

PlayPreviewWindow::PlayPreviewWindow(DesktopSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window),
      panel_(session.live()),
      toolbar_(new PlayToolbar(this)),
      fileName_(new QLabel(this)),
      pointCount_(new QLabel("0", this)) {
  setWindowTitle(kPlayPreviewCaption);
  auto* picture = new QLabel;
  picture->setStyleSheet("background: black;");
  auto* layout = new QGridLayout(this);
  layout->addWidget(toolbar_, 0, 0, 1, 2);
  layout->addWidget(new SquareArea(picture, kPictureSide, kPictureSide, this), 1, 0, 1, 2);
  // Only row 1 stretches, so the picture area takes any extra height while the toolbar and labels
  // keep their size.
  layout->setRowStretch(1, 1);
  layout->addWidget(new QLabel("Pointcount", this), 2, 0);
  layout->addWidget(pointCount_, 2, 1);
  layout->addWidget(fileName_, 3, 0, 1, 2);
  ConnectPlayToolbar(*toolbar_, panel_);
}

void PlayPreviewWindow::ShowPlayFile(const QString& fileName, int pointCount) {
  fileName_->setText(fileName);
  pointCount_->setNum(pointCount);
}

}  // namespace ravix
