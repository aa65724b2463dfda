#include "output/frame_controller_set.hpp"

#include <algorithm>

#include "output/device_names.hpp"

namespace ravix {

void FrameControllerSet::Add(std::shared_ptr<FrameController> controller) {
  const std::lock_guard lock(mutex_);
  controllers_.push_back(std::move(controller));
}

std::shared_ptr<FrameController> FrameControllerSet::Find(std::string_view driverName) const {
  const std::lock_guard lock(mutex_);
  const auto found =
      std::find_if(controllers_.begin(), controllers_.end(), [&](const auto& controller) {
        return controller->Identity() == driverName ||
               DriverNameOfDisplayName(controller->DisplayName()) == driverName;
      });
  return found != controllers_.end() ? *found : nullptr;
}

std::vector<std::shared_ptr<FrameController>> FrameControllerSet::All() const {
  const std::lock_guard lock(mutex_);
  return controllers_;
}

}  // namespace ravix
