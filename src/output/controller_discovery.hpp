#pragma once

#include <memory>
#include <vector>

#include "output/frame_controller.hpp"

namespace ravix {

// Finds controllers of one kind by itself, e.g. from their broadcasts.
class ControllerDiscovery {
 public:
  virtual ~ControllerDiscovery() = default;
  // The controllers present now, the same object for the same controller
  // each time. Cheap enough for a window's periodic scan.
  virtual std::vector<std::shared_ptr<FrameController>> Present() = 0;
};

}  // namespace ravix
