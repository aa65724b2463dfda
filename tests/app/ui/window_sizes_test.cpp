#include <gtest/gtest.h>

#include <QWidget>
#include <string>

#include "app/desktop_program.hpp"
#include "core/ui/minimum_size.hpp"
#include "demo/demo_workspace.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

constexpr int kScreenWidth = 1366;
// A 768-pixel screen less a window frame's title bar.
constexpr int kScreenHeight = 740;

// Every window of the program, on the demo workspace, fits a 1366 x 768
// screen at its minimum size; the laser views are the controllers' own.
TEST(WindowSizes, EveryWindowFitsTheSmallScreenAtItsMinimumSize) {
  testing::TempFolder root;
  CreateDemoWorkspace(root.path(), nullptr);
  ProgramOptions options;
  options.workspace = root.path();
  options.simulate = 1;
  DesktopProgram program(options);
  program.CreateWindows();
  int checked = 0;
  for (const auto& [name, window] : program.Windows()) {
    if (name.starts_with("laser_view"))
      continue;
    ShrinkToMinimumSize(*window);
    EXPECT_LE(window->width(), kScreenWidth) << name;
    EXPECT_LE(window->height(), kScreenHeight) << name;
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

}  // namespace
}  // namespace ravix
