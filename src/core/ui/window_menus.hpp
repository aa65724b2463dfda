#pragma once

#include <QObject>
#include <vector>

#include "core/ui/main_buttons.hpp"

class QMenuBar;

namespace ravix {

// A "Window" menu item that clicks a main-window button.
struct WindowMenuItem {
  const char* caption;
  MainButton button;
};

// How one window words its "Window", "System" and "Help" menus.
struct WindowMenuCaptions {
  std::vector<WindowMenuItem> windows;
  const char* mainWindow;
  const char* detectDevice;
  const char* selectDevice;
  const char* exitSystem;
  const char* about;
};

// The "Window", "System" and "Help" menus of a window other than the main
// window: their items ask for what the main window opens and does.
class WindowMenus : public QObject {
  Q_OBJECT

 public:
  // Adds the three menus to `bar`, which owns this object.
  WindowMenus(QMenuBar& bar, const WindowMenuCaptions& captions);

 signals:
  void mainButtonRequested(MainButton button);
  void mainWindowRequested();
  void detectDeviceRequested();
  void exitRequested();
  void aboutRequested();
};

}  // namespace ravix
