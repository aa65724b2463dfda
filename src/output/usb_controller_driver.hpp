#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "output/controller_driver.hpp"
#include "output/device_names.hpp"
#include "output/usb_bus.hpp"

namespace ravix {

// The laser controllers on a USB bus. Only devices with the controller's
// vendor and product id get a number; a number stays bound to the location
// (bus and port path) where its controller was first seen, so other devices
// coming and going never move it, and a controller plugged back into the same
// port keeps it. Every open looks at the bus again and opens the controller at
// that location only, so a name never reaches another device: when the
// controller is gone, or another device sits at its port, the open fails.
// One handle per controller is open at a time (an open waits for the
// previous handle to close), so two threads sending to one controller take
// turns instead of failing each other's claim. Pipe N is the N-th endpoint of
// interface 0; writes go only to OUT endpoints.
class UsbControllerDriver : public ControllerDriver {
 public:
  explicit UsbControllerDriver(std::unique_ptr<UsbBus> bus);

  // The controllers present now.
  std::vector<NumberedDevice> ListDevices() override;
  std::unique_ptr<ControllerHandle> Open(int number) override;

 private:
  // Gives each controller in `devices` without a number the lowest free one,
  // in the order of their locations. Returns each device's number, or empty
  // for devices that are not controllers or found no free number.
  std::vector<std::optional<int>> NumberControllers(
      const std::vector<std::unique_ptr<UsbDevice>>& devices);

  std::unique_ptr<UsbBus> bus_;
  std::mutex numbersMutex_;
  std::array<std::optional<UsbLocation>, kDeviceNumberCount> locations_;
  std::array<std::mutex, kDeviceNumberCount> inUse_;
};

}  // namespace ravix
