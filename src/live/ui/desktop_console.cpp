/*
 * Routes ConsoleHost calls to the desktop windows by driving the same widgets a user would. Slots
 * and page turns go to QuickPagesWindow, stop goes to its toolbar's stop action, and sliders go to
 * QuickPlayWindow's sliders, so the widgets' own signals do the work.
 */
#include "live/ui/desktop_console.hpp"

#include <QAction>
#include <QSlider>

#include "live/ui/quick_pages_window.hpp"
#include "live/ui/quick_play_window.hpp"
#include "output/ui/play_toolbar.hpp"

namespace ravix {

bool DesktopConsole::PlaySlot(std::int32_t slot) {
  // The console counts slots from 1 and the page from 0, so console slot 1 plays page slot 0.
  return pages_.PlaySlot(slot - 1);
}

bool DesktopConsole::TurnPage(bool next) {
  return pages_.ShowNextPage(next);
}

void DesktopConsole::Stop() {
  // Triggers the toolbar action, so stopping follows the same path as a click on the stop button.
  pages_.toolbar()->stopAction()->trigger();
}

void DesktopConsole::SetSlider(QuickSlider slider, std::int32_t value) {
  // setValue emits valueChanged, which passes the new value on to the model.
  quickPlay_.slider(slider)->setValue(value);
}

std::int32_t DesktopConsole::PlayingSlot() const {
  return pages_.playingSlot();
}

}  // namespace ravix
