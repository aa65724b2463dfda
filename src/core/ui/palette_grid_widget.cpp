/*
 * Paints the 256 palette entries as a fixed 4 x 64 grid of 30-pixel cells and outlines the chosen
 * cell. Clicks are turned into column and row signals, and the owner maps these to an index.
 */
#include "core/ui/palette_grid_widget.hpp"

#include <QMouseEvent>
#include <QPainter>

#include "core/palette.hpp"
#include "core/ui/qpainter_canvas.hpp"

namespace ravix {

PaletteGridWidget::PaletteGridWidget(QWidget* parent) : QWidget(parent) {
  // 120 x 1920 pixels, taller than most screens, so the widget is placed in a scroll area.
  setFixedSize(kPaletteGridColumns * kPaletteCellSize, kPaletteGridRows * kPaletteCellSize);
}

void PaletteGridWidget::ShowChosen(std::uint8_t index) {
  chosen_ = index;
  update();
}

void PaletteGridWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (int column = 0; column < kPaletteGridColumns; ++column) {
    for (int row = 0; row < kPaletteGridRows; ++row) {
      // Indexes run down each column: column 1, row 0 is 64, and the largest, 63 + 64 x 3 = 255,
      // fits in a byte.
      const auto index = static_cast<std::uint8_t>(row + kPaletteGridRows * column);
      const QRect cell(column * kPaletteCellSize, row * kPaletteCellSize, kPaletteCellSize,
                       kPaletteCellSize);
      painter.fillRect(cell, ToQColor(PaletteColour(index)));
      painter.setPen(index == chosen_ ? QPen(Qt::white, 2) : QPen(Qt::darkGray, 1));
      // Shrinking by one pixel keeps the outline inside the cell.
      painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
  }
}

void PaletteGridWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const int column = at.x() / kPaletteCellSize;
  const int row = at.y() / kPaletteCellSize;
  // Only positions that fall on a cell are reported.
  if (column >= 0 && column < kPaletteGridColumns && row >= 0 && row < kPaletteGridRows)
    emit cellClicked(column, row);
}

}  // namespace ravix
