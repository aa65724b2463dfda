#pragma once

#include <memory>
#include <vector>

#include "output/controller_bus.hpp"
#include "output/simulated_driver.hpp"
#include "output/virtual_clock.hpp"
#include "render/scan_history.hpp"

namespace ravix {

// Simulated controllers Usb-0.. for a render in virtual time. Each keeps what
// it scans, and a write to one keeps the writing player busy on the clock for
// as long as the controller takes to scan it, and at least the transfer pause.
class VirtualControllers {
 public:
  VirtualControllers(VirtualClock& clock, int count);
  ~VirtualControllers();
  VirtualControllers(const VirtualControllers&) = delete;
  VirtualControllers& operator=(const VirtualControllers&) = delete;

  // With no pause of its own: the clock paces the writes.
  const ControllerBus& bus() const { return bus_; }
  int size() const { return static_cast<int>(histories_.size()); }
  ScanHistory& History(int number) { return *histories_.at(number); }

 private:
  VirtualClock& clock_;
  SimulatedDriver driver_;
  ControllerBus bus_;
  std::vector<std::unique_ptr<ScanHistory>> histories_;
};

}  // namespace ravix
