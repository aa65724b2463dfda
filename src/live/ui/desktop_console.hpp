#pragma once

#include "live/control_console.hpp"

namespace ravix {

class QuickPagesWindow;
class QuickPlayWindow;

// The consoles of the desktop program: the pages and stop of "Quick play II"
// and the sliders of "Quick play", moved as a hand would move them.
class DesktopConsole : public ConsoleHost {
 public:
  DesktopConsole(QuickPagesWindow& pages, QuickPlayWindow& quickPlay)
      : pages_(pages), quickPlay_(quickPlay) {}

  bool PlaySlot(std::int32_t slot) override;
  bool TurnPage(bool next) override;
  void Stop() override;
  void SetSlider(QuickSlider slider, std::int32_t value) override;
  std::int32_t PlayingSlot() const override;

 private:
  QuickPagesWindow& pages_;
  QuickPlayWindow& quickPlay_;
};

}  // namespace ravix
