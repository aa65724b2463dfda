/*
 * Assembles a palette panel: a caption, the grid in a scroll area, and a table of index, red,
 * green and blue values beside a swatch. The grid's clicks are re-emitted as the panel's
 * cellClicked. The owner picks the index and calls ShowChosen, which updates the grid highlight,
 * the labels and the swatch together.
 */
#include "core/ui/palette_panel.hpp"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/palette.hpp"
#include "core/ui/palette_grid_widget.hpp"

namespace ravix {
namespace {

constexpr int kSwatchSize = 40;
constexpr int kScrollBarAllowance = 24;

}  // namespace

PalettePanel::PalettePanel(const PalettePanelCaptions& captions, int minimumHeight, QWidget* parent)
    : QWidget(parent), grid_(new PaletteGridWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(captions.title, this));
  grid_->setObjectName("palette");
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(grid_);
  // The grid's 120 pixels plus room for a vertical scroll bar, so only vertical scrolling is
  // needed.
  scroll->setFixedWidth(grid_->width() + kScrollBarAllowance);
  scroll->setMinimumHeight(minimumHeight);
  layout->addWidget(scroll, 1);
  // Signal-to-signal connection: column and row pass through unchanged.
  connect(grid_, &PaletteGridWidget::cellClicked, this, &PalettePanel::cellClicked);

  auto* values = new QGridLayout;
  // Each call puts a caption in column 0 and an empty named value label in column 1 of the row. It
  // returns the value label for ShowChosen to fill.
  const auto value = [&](const char* caption, const char* name, int row) {
    values->addWidget(new QLabel(caption, this), row, 0);
    auto* label = new QLabel(this);
    label->setObjectName(name);
    values->addWidget(label, row, 1);
    return label;
  };
  index_ = value(captions.index, "colourIndex", 0);
  red_ = value(captions.red, "red", 1);
  green_ = value(captions.green, "green", 2);
  blue_ = value(captions.blue, "blue", 3);
  swatch_ = new QLabel(this);
  swatch_->setObjectName("swatch");
  swatch_->setFixedSize(kSwatchSize, kSwatchSize);
  // The swatch spans the four value rows in column 2.
  values->addWidget(swatch_, 0, 2, 4, 1);
  layout->addLayout(values);
}

void PalettePanel::ShowChosen(std::uint8_t index) {
  const PackedColour colour = PaletteColour(index);
  grid_->ShowChosen(index);
  index_->setNum(index);
  red_->setNum(RedOf(colour));
  green_->setNum(GreenOf(colour));
  blue_->setNum(BlueOf(colour));
  // The swatch is coloured with a style sheet built from the same channel values shown in the
  // labels.
  swatch_->setStyleSheet(QString("background-color: rgb(%1,%2,%3)")
                             .arg(RedOf(colour))
                             .arg(GreenOf(colour))
                             .arg(BlueOf(colour)));
}

}  // namespace ravix
