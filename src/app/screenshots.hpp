#pragma once

#include <filesystem>

#include "app/desktop_program.hpp"

namespace ravix {

// Sends to every controller, shows every window, plays the workspace's first drawing so the laser
// views have something to show, saves a PNG of each window into `folder` (named after the window),
// then lets each player play the first material of its own list and saves the laser view of each
// as laser_<player>.png, saves "Show Edit" again while it plays the first show, with the show's
// laser view also with "Glow" ticked (laser_show_glow.png), and closes the main window. With
// `minimumSize` every window is shown at its minimum size.
void ScheduleScreenshots(DesktopProgram& program, const std::filesystem::path& folder,
                         bool minimumSize);

}  // namespace ravix
