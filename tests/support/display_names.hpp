/*
 * Gathers each controller's display name in list order, so tests can compare all the names with
 * one expected vector.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "output/frame_controller.hpp"

namespace ravix::testing {

// The controllers' display names, in order.
inline std::vector<std::string> DisplayNames(
    const std::vector<std::shared_ptr<FrameController>>& controllers) {
  std::vector<std::string> names;
  for (const auto& controller : controllers)
    names.push_back(controller->DisplayName());
  return names;
}

}  // namespace ravix::testing
