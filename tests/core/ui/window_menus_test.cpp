/*
 * Tests that WindowMenus builds Window, System and Help menus on the given bar from its option
 * names, and that each item, when triggered, emits the signal for its window or action.
 */
#include "core/ui/window_menus.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <string>
#include <vector>

namespace ravix {
namespace {

// Every item of the bar as "Menu > Item", with what triggering it asked for.
TEST(WindowMenus, EveryItemAsksForItsOwnWindowOrAction) {
  QMenuBar bar;
  const WindowMenus& menus = *new WindowMenus(
      bar, {.windows = {{"Quick", MainButton::kQuickPlay}, {"Text", MainButton::kTextPlay}},
            .mainWindow = "Main",
            .detectDevice = "Detect",
            .selectDevice = "Select",
            .exitSystem = "Exit",
            .about = "About"});
  std::string asked;
  // Select device has no signal of its own: it arrives here as kSelectDevice, in the same way as
  // the window entries.
  QObject::connect(&menus, &WindowMenus::mainButtonRequested, [&](MainButton button) {
    asked = "button " + std::to_string(static_cast<int>(button));
  });
  QObject::connect(&menus, &WindowMenus::mainWindowRequested, [&] { asked = "main window"; });
  QObject::connect(&menus, &WindowMenus::detectDeviceRequested, [&] { asked = "detect"; });
  QObject::connect(&menus, &WindowMenus::exitRequested, [&] { asked = "exit"; });
  QObject::connect(&menus, &WindowMenus::aboutRequested, [&] { asked = "about"; });

  std::vector<std::string> items;
  for (QAction* menu : bar.actions()) {
    for (QAction* item : menu->menu()->actions()) {
      // Cleared before each trigger so that an item emitting nothing records an empty request
      // rather than the previous one.
      asked.clear();
      item->trigger();
      items.push_back((menu->text() + " > " + item->text()).toStdString() + ": " + asked);
    }
  }
  const auto button = [](MainButton b) { return std::to_string(static_cast<int>(b)); };
  // The menu titles and their mnemonics are fixed, while the item texts come from the options, and
  // the window entries come before Main.
  EXPECT_EQ(items, (std::vector<std::string>{
                       "Window(&W) > Quick: button " + button(MainButton::kQuickPlay),
                       "Window(&W) > Text: button " + button(MainButton::kTextPlay),
                       "Window(&W) > Main: main window",
                       "System(&M) > Detect: detect",
                       "System(&M) > Select: button " + button(MainButton::kSelectDevice),
                       "System(&M) > Exit: exit",
                       "Help(&H) > About: about",
                   }));
}

}  // namespace
}  // namespace ravix
