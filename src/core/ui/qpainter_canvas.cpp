/*
 * Implements Canvas over a QPainter, keeping its own pen colour, dash state and current position;
 * each pen change rebuilds the whole pen. CanvasPicture runs a draw callback on a square RGB
 * image. Outlines and fills both leave out the far corner, so the shapes line up.
 */
#include "core/ui/qpainter_canvas.hpp"

#include <QImage>
#include <QString>
#include <optional>

#include "core/byte_file.hpp"

namespace ravix {

QColor ToQColor(PackedColour colour) {
  return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

QImage CanvasPicture(int size, const std::function<void(Canvas&)>& draw) {
  QImage image(size, size, QImage::Format_RGB32);
  QPainter painter(&image);
  QPainterCanvas canvas(painter);
  draw(canvas);
  return image;
}

// No brush, so Ellipse and Rectangle draw outlines only.
QPainterCanvas::QPainterCanvas(QPainter& painter) : painter_(painter), colour_(Qt::black) {
  painter_.setBrush(Qt::NoBrush);
  ApplyPen();
}

// One device pixel wide at any scale, so a scaled picture keeps crisp lines.
void QPainterCanvas::ApplyPen() {
  QPen pen(colour_, 1, dashed_ ? Qt::DashLine : Qt::SolidLine);
  pen.setCosmetic(true);
  painter_.setPen(pen);
}

void QPainterCanvas::SetPenColour(PackedColour colour) {
  colour_ = ToQColor(colour);
  ApplyPen();
}

void QPainterCanvas::SetPenDashed(bool dashed) {
  dashed_ = dashed;
  ApplyPen();
}

void QPainterCanvas::MoveTo(int x, int y) {
  // Draws nothing. LineTo draws from here and moves on, so a polyline is one MoveTo followed by
  // LineTo calls.
  position_ = QPoint(x, y);
}

void QPainterCanvas::LineTo(int x, int y) {
  const QPoint to(x, y);
  painter_.drawLine(position_, to);
  position_ = to;
}

namespace {

// The outline QPainter draws for this rectangle covers its corners' pixels up
// to, but not including, the far corner.
QRect OutlineBox(int x1, int y1, int x2, int y2) {
  // normalized accepts corners in either order. Example: (10, 10) to (20, 20) gives width 10,
  // trimmed to 9, so the outline spans pixels 10..19.
  const QRect box = QRect(x1, y1, x2 - x1, y2 - y1).normalized();
  return box.adjusted(0, 0, -1, -1);
}

}  // namespace

void QPainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  painter_.drawEllipse(OutlineBox(x1, y1, x2, y2));
}

void QPainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  painter_.drawRect(OutlineBox(x1, y1, x2, y2));
}

void QPainterCanvas::FillRectangle(int x1, int y1, int x2, int y2, PackedColour colour) {
  // The far corner is outside the filled area.
  painter_.fillRect(QRect(x1, y1, x2 - x1, y2 - y1).normalized(), ToQColor(colour));
}

void QPainterCanvas::DrawPicture(const std::filesystem::path& file, int x, int y) {
  // An unreadable file or undecodable data draws nothing and reports nothing.
  const std::optional<Bytes> bytes = ReadWholeFile(file);
  if (!bytes)
    return;
  // QImage detects the format from the data itself.
  const QImage picture = QImage::fromData(bytes->data(), static_cast<int>(bytes->size()));
  if (!picture.isNull())
    painter_.drawImage(QPoint(x, y), picture);
}

void QPainterCanvas::Text(int x, int y, std::string_view text, int pointSize) {
  QFont font = painter_.font();
  // The size stays set on the painter for later drawing.
  font.setPointSize(pointSize);
  painter_.setFont(font);
  const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // A 16384-pixel box aligned top-left starts the text at (x, y) and leaves it practically
  // unclipped.
  painter_.drawText(QRect(x, y, 1 << 14, 1 << 14), Qt::AlignLeft | Qt::AlignTop, shown);
}

}  // namespace ravix
