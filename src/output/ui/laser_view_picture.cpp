/*
 * Paints one LaserView into a widget on a 30 ms timer, inside the largest square centred in the
 * widget. Plain mode fills a reused vector with the segments visible now and draws them additively
 * in a 512-unit space scaled to the square. Glow mode has GlowPicture render RGB bytes at the
 * square's side and wraps them in a QImage without copying them. Both modes use one clock reading
 * taken at the start of the paint.
 */
#include "output/ui/laser_view_picture.hpp"

#include <QPainter>

#include "core/ui/qpainter_canvas.hpp"
#include "core/ui/square_area.hpp"

namespace ravix {
namespace {

constexpr int kScale = 2;
constexpr int kSide = 256 * kScale;
constexpr int kRefreshMs = 30;

// Maps a device coordinate 0..255 to the centre of its 2-by-2 cell: x 10 becomes 21.
QPoint ViewPoint(int x, int y) {
  return QPoint(x * kScale + kScale / 2, y * kScale + kScale / 2);
}

}  // namespace

LaserViewPicture::LaserViewPicture(LaserView& view, QWidget* parent)
    : QWidget(parent), view_(view) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  connect(&refresh_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  refresh_.start(kRefreshMs);
}

void LaserViewPicture::SetGlow(bool glow) {
  glow_ = glow;
  update();
}

QSize LaserViewPicture::sizeHint() const {
  return QSize(kSide, kSide);
}

QSize LaserViewPicture::minimumSizeHint() const {
  return QSize(kSide / 2, kSide / 2);
}

void LaserViewPicture::paintEvent(QPaintEvent*) {
  const LaserView::Clock::time_point now = LaserView::Clock::now();
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  const QRect square = CentredSquare(rect());
  // A widget too small for any square paints only black.
  if (square.isEmpty())
    return;
  if (glow_)
    PaintGlow(painter, square, now);
  else
    PaintLines(painter, square, now);
}

void LaserViewPicture::PaintLines(QPainter& painter, const QRect& square,
                                  LaserView::Clock::time_point now) {
  view_.Visible(now, visible_);
  painter.translate(square.topLeft());
  // Scales the 512-unit space to the square; a 256-pixel square draws at half size.
  painter.scale(static_cast<double>(square.width()) / kSide,
                static_cast<double>(square.height()) / kSide);
  painter.setRenderHint(QPainter::Antialiasing);
  // Plus composition adds overlapping beams, so crossings grow brighter instead of the later line
  // covering the earlier one.
  painter.setCompositionMode(QPainter::CompositionMode_Plus);
  for (const BeamSegment& s : visible_) {
    QColor colour = ToQColor(s.colour);
    // Intensity becomes alpha, so a fainter segment adds less light.
    colour.setAlphaF(s.intensity);
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(ViewPoint(s.x0, s.y0), ViewPoint(s.x1, s.y1));
  }
}

void LaserViewPicture::PaintGlow(QPainter& painter, const QRect& square,
                                 LaserView::Clock::time_point now) {
  const int side = square.width();
  const std::span<const std::uint8_t> rgb = glowPicture_.Draw(view_, now, side);
  // The picture's bytes move only when its side changes.
  if (glowImage_.constBits() != rgb.data() || glowImage_.width() != side)
    glowImage_ = QImage(rgb.data(), side, side, side * 3, QImage::Format_RGB888);
  painter.drawImage(square.topLeft(), glowImage_);
}

}  // namespace ravix
