#include "output/ui/laser_view_window.hpp"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLayout>
#include <QPixmap>

#include "support/ui/widget_lookup.hpp"

namespace ravix {
namespace {

using namespace std::chrono_literals;

// Green from (10, 100) to (100, 100), then a dark move to (10, 200); the
// device point (X, Y) shows at (255 - X, 255 - Y).
const std::vector<std::uint8_t> kFrame = {1, 0, 10, 100, 5, 0, 100, 100, 5, 1, 10, 200};

QImage Picture(LaserViewWindow& window) {
  window.layout()->activate();
  return window.picture()->grab().toImage();
}

TEST(LaserViewWindow, DrawsTheLitBeamAtTwiceTheDeviceResolution) {
  LaserView view(100s);
  LaserViewWindow window(view, "Usb-0");
  EXPECT_EQ(window.windowTitle(), "Laser view Usb-0");
  EXPECT_FALSE(testing::FindNamed<QCheckBox>(window, "glow")->isChecked());
  view.Receive(kFrame, LaserView::Clock::now() - 1s);
  const QImage image = Picture(window);
  EXPECT_EQ(image.size(), QSize(512, 512));
  EXPECT_GT(image.pixelColor(400, 311).green(), 128);
  EXPECT_EQ(image.pixelColor(400, 311).red(), 0);
  EXPECT_EQ(image.pixelColor(100, 311), QColor(0, 0, 0));  // unmirrored, it would be lit
  EXPECT_EQ(image.pixelColor(400, 211), QColor(0, 0, 0));  // the dark move
}

// "Glow" adds a soft halo beside the line, and the line stays where it was.
TEST(LaserViewWindow, GlowDrawsAHaloAroundTheBeam) {
  LaserView view(100s);
  LaserViewWindow window(view, "Usb-0");
  view.Receive(kFrame, LaserView::Clock::now() - 1s);
  const QImage plain = Picture(window);
  testing::FindNamed<QCheckBox>(window, "glow")->click();
  const QImage glow = Picture(window);
  ASSERT_EQ(glow.size(), QSize(512, 512));
  EXPECT_GT(glow.pixelColor(400, 311).green(), 128);
  EXPECT_EQ(glow.pixelColor(400, 311).red(), 0);
  EXPECT_EQ(plain.pixelColor(400, 315), QColor(0, 0, 0));
  EXPECT_GT(glow.pixelColor(400, 315).green(), 0);  // three pixels off the line
  EXPECT_EQ(glow.pixelColor(100, 311), QColor(0, 0, 0));
  EXPECT_EQ(glow.pixelColor(400, 211), QColor(0, 0, 0));
}

// The window fits a 1366 x 768 screen at its minimum size.
TEST(LaserViewWindow, MinimumSizeFitsTheSmallScreen) {
  LaserView view;
  LaserViewWindow window(view, "Usb-0");
  const QSize least = window.minimumSizeHint();
  EXPECT_LE(least.width(), 1366);
  EXPECT_LE(least.height(), 740);
}

}  // namespace
}  // namespace ravix
