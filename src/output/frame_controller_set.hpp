#pragma once

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "output/frame_controller.hpp"

namespace ravix {

// The controllers beside the USB ones, in the order they were added. A player
// reaches one by its identity or by the driver name a display name turns into
// ("ez" + the display name in lower case), so device sets stored either way
// find it. Safe to use from several threads.
class FrameControllerSet {
 public:
  void Add(std::shared_ptr<FrameController> controller);
  // Empty when no controller answers to the name.
  std::shared_ptr<FrameController> Find(std::string_view driverName) const;
  std::vector<std::shared_ptr<FrameController>> All() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<FrameController>> controllers_;
};

}  // namespace ravix
