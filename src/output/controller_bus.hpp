#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/controller_driver.hpp"

namespace ravix {

// The controllers found by a scan: driver names and, in the same order, the
// display names.
struct FoundDevices {
  std::vector<std::string> driverNames;
  std::vector<std::string> displayNames;
  bool empty() const { return driverNames.empty(); }
};

// Said to the person at the controls while no controller is found, so that
// nobody believes the laser is driven.
inline constexpr const char* kNoControllerText = "no laser controller found: nothing is sent";

// The device operations on controllers named "ezusb-N". Every operation opens
// the device, issues its requests and closes it again. The bulk writes of one
// thread start at least the transfer pause apart: a write that comes sooner
// first sleeps for the rest, one that follows a slower write (a controller
// still scanning the last frame) goes at once. A pause of 0 never sleeps.
class ControllerBus {
 public:
  ControllerBus(ControllerDriver& driver, std::chrono::microseconds transferPause)
      : driver_(driver), transferPause_(transferPause) {}

  bool DeviceBulkWrite(std::span<const std::uint8_t> data, std::string_view driverName,
                       std::uint32_t pipe) const;
  bool DeviceAbortPipe(std::string_view driverName, std::uint32_t pipe) const;
  // Holds the controller's CPU in reset and releases it; the release decides.
  bool DeviceHoldCpu(std::string_view driverName) const;
  // Every device 0..127 whose descriptor carries the controller's identity,
  // from one look at the driver's devices.
  FoundDevices ScanDevices() const;

  ControllerDriver& driver() const { return driver_; }

 private:
  ControllerDriver& driver_;
  std::chrono::microseconds transferPause_;
};

// The pause the players use before each transfer.
inline constexpr std::chrono::microseconds kTransferPause{1000};

}  // namespace ravix
