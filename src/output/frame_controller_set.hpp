#pragma once

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "output/controller_discovery.hpp"
#include "output/frame_controller.hpp"

namespace ravix {

// The controllers beside the USB ones: those added, in the order they were
// added, and those the discoveries find. A player reaches one by its identity
// or by the driver name a display name turns into ("ez" + the display name,
// letter case ignored), so device sets stored either way find it; a discovered
// controller stays reachable once found, and one found anew under the same
// identity (moved to another address) takes its place. Safe to use from
// several threads.
class FrameControllerSet {
 public:
  void Add(std::shared_ptr<FrameController> controller);
  void AddDiscovery(std::unique_ptr<ControllerDiscovery> discovery);
  // Empty when no controller answers to the name.
  std::shared_ptr<FrameController> Find(std::string_view driverName) const;
  // The controllers added.
  std::vector<std::shared_ptr<FrameController>> All() const;
  // The controllers added, then those the discoveries find present now. A
  // discovered controller at the network address of one added is left out,
  // so that no controller is listed twice.
  std::vector<std::shared_ptr<FrameController>> Present() const;

 private:
  // Keeps a discovered controller reachable by Find.
  void Remember(const std::shared_ptr<FrameController>& controller) const;

  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<FrameController>> controllers_;
  std::vector<std::shared_ptr<ControllerDiscovery>> discoveries_;
  mutable std::vector<std::shared_ptr<FrameController>> discovered_;  // every one found
};

}  // namespace ravix
