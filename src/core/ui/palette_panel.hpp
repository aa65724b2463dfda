#pragma once

#include <QWidget>
#include <cstdint>

class QLabel;

namespace ravix {

class PaletteGridWidget;

// How one window words its palette panel.
struct PalettePanelCaptions {
  const char* title;  // "ILDA Color palette"
  const char* index;  // "Color Index"
  const char* red;
  const char* green;
  const char* blue;
};

// A window's palette: its title, the scrolled colour grid, and the chosen
// index with its red, green and blue values and a panel in its colour.
class PalettePanel : public QWidget {
  Q_OBJECT

 public:
  PalettePanel(const PalettePanelCaptions& captions, int minimumHeight, QWidget* parent = nullptr);

  PaletteGridWidget* grid() const { return grid_; }
  // The grid and the values show `index` as chosen.
  void ShowChosen(std::uint8_t index);

 signals:
  void cellClicked(int column, int row);

 private:
  PaletteGridWidget* grid_;
  QLabel* index_ = nullptr;
  QLabel* red_ = nullptr;
  QLabel* green_ = nullptr;
  QLabel* blue_ = nullptr;
  QLabel* swatch_ = nullptr;
};

}  // namespace ravix
