/*
 * Builds the Window, System and Help menus on a menu bar and turns each item's trigger into a
 * signal of this object, which the bar owns.
 */
#include "core/ui/window_menus.hpp"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <functional>

namespace ravix {

WindowMenus::WindowMenus(QMenuBar& bar, const WindowMenuCaptions& captions) : QObject(&bar) {
  const auto item = [this](QMenu* menu, const char* caption, const std::function<void()>& run) {
    // With this object as the connection context, the items stop emitting once it is destroyed.
    connect(menu->addAction(caption), &QAction::triggered, this, run);
  };
  QMenu* windows = bar.addMenu("Window(&W)");
  for (const WindowMenuItem& window : captions.windows)
    item(windows, window.caption,
         [this, button = window.button] { emit mainButtonRequested(button); });
  item(windows, captions.mainWindow, [this] { emit mainWindowRequested(); });

  QMenu* system = bar.addMenu("System(&M)");
  item(system, captions.detectDevice, [this] { emit detectDeviceRequested(); });
  item(system, captions.selectDevice,
       [this] { emit mainButtonRequested(MainButton::kSelectDevice); });
  item(system, captions.exitSystem, [this] { emit exitRequested(); });

  QMenu* help = bar.addMenu("Help(&H)");
  item(help, captions.about, [this] { emit aboutRequested(); });
}

}  // namespace ravix
