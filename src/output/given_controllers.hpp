#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "output/frame_controller_set.hpp"
#include "output/play_settings.hpp"

namespace ravix {

// Says what goes wrong with a controller, or that it answers again; each
// message starts with the controller's display name.
using ControllerReport = std::function<void(const std::string& message)>;

// A controller for each "KIND:HOST[:PORT]" address, added to `controllers`,
// each saying what goes wrong on `report`. Returns what is wrong with the
// addresses; nothing is added then.
std::string AddGivenControllers(const std::vector<std::string>& addresses,
                                const PlaySettings& settings, FrameControllerSet& controllers,
                                const ControllerReport& report);

// The addresses of a line (separated by spaces), then `more`, each controller
// once: "etherdream:HOST" and "etherdream:HOST:7765" are the same.
std::vector<std::string> JoinControllerAddresses(std::string_view line,
                                                 const std::vector<std::string>& more);

}  // namespace ravix
