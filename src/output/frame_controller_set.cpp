/*
 * Keeps the added and the discovered network controllers under one mutex and answers lookups from
 * both lists. Present copies the lists under the lock and asks each discovery outside it. It drops
 * any discovered controller whose address matches an added one and records the rest through
 * Remember, so that Find can reach them afterwards.
 */
#include "output/frame_controller_set.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "core/text_lines.hpp"
#include "output/device_names.hpp"

namespace ravix {
namespace {

// True when one of `controllers` is reached at the controller's network address.
bool SharesAddress(const std::vector<std::shared_ptr<FrameController>>& controllers,
                   const FrameController& controller) {
  const std::string address = controller.NetworkAddress();
  // An empty address, as a USB controller has, never matches, so such controllers are never
  // treated as duplicates.
  return !address.empty() &&
         std::any_of(controllers.begin(), controllers.end(),
                     [&](const auto& other) { return other->NetworkAddress() == address; });
}

}  // namespace

void FrameControllerSet::Add(std::shared_ptr<FrameController> controller) {
  const std::lock_guard lock(mutex_);
  controllers_.push_back(std::move(controller));
}

void FrameControllerSet::AddDiscovery(std::unique_ptr<ControllerDiscovery> discovery) {
  const std::lock_guard lock(mutex_);
  discoveries_.push_back(std::move(discovery));
}

std::shared_ptr<FrameController> FrameControllerSet::Find(std::string_view driverName) const {
  const auto answers = [&](const std::shared_ptr<FrameController>& controller) {
    return controller->Identity() == driverName ||
           EqualsIgnoringCase(DriverNameOfDisplayName(controller->DisplayName()), driverName);
  };
  const std::lock_guard lock(mutex_);
  using List = std::vector<std::shared_ptr<FrameController>>;
  // Added controllers are searched before discovered ones, so an added controller wins when both
  // answer to the same name.
  for (const List* list : std::array<const List*, 2>{&controllers_, &discovered_}) {
    const auto found = std::find_if(list->begin(), list->end(), answers);
    if (found != list->end())
      return *found;
  }
  return nullptr;
}

std::vector<std::shared_ptr<FrameController>> FrameControllerSet::All() const {
  const std::lock_guard lock(mutex_);
  return controllers_;
}

std::vector<std::shared_ptr<FrameController>> FrameControllerSet::Present() const {
  std::vector<std::shared_ptr<ControllerDiscovery>> discoveries;
  std::vector<std::shared_ptr<FrameController>> present;
  {
    const std::lock_guard lock(mutex_);
    discoveries = discoveries_;
    present = controllers_;
  }
  // Discovered controllers are compared only with this snapshot of the added ones, not with each
  // other.
  const auto added = present;
  // Outside the lock: a discovery may wait a moment, players go on finding.
  for (const auto& discovery : discoveries) {
    for (auto& controller : discovery->Present()) {
      if (SharesAddress(added, *controller))
        continue;  // given by address as well: listed once, as given
      Remember(controller);
      present.push_back(std::move(controller));
    }
  }
  return present;
}

void FrameControllerSet::Remember(const std::shared_ptr<FrameController>& controller) const {
  std::shared_ptr<FrameController> replaced;  // released after the lock: it may wait for its thread
  const std::lock_guard lock(mutex_);
  // Entries are matched by identity, not by address. A controller found again at another address
  // therefore replaces the old entry. The old object moves into `replaced`, which is destroyed
  // after the lock guard because it was declared before it.
  const auto known = std::find_if(discovered_.begin(), discovered_.end(), [&](const auto& other) {
    return other->Identity() == controller->Identity();
  });
  if (known == discovered_.end())
    discovered_.push_back(controller);
  else
    replaced = std::exchange(*known, controller);
}

}  // namespace ravix
