#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/controller_driver.hpp"
#include "output/frame_controller_set.hpp"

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

// The device operations on controllers named "ezusb-N" and, when a set is
// given, on the frame controllers it holds. Every USB operation opens the
// device, issues its requests and closes it again. The bulk writes of one
// thread start at least the transfer pause apart: a write that comes sooner
// first sleeps for the rest, one that follows a slower write (a controller
// still scanning the last frame) goes at once. A pause of 0 never sleeps.
class ControllerBus {
 public:
  ControllerBus(ControllerDriver& driver, std::chrono::microseconds transferPause,
                const FrameControllerSet* frameControllers = nullptr)
      : driver_(driver), transferPause_(transferPause), frameControllers_(frameControllers) {}

  bool DeviceBulkWrite(std::span<const std::uint8_t> data, std::string_view driverName,
                       std::uint32_t pipe) const;
  bool DeviceAbortPipe(std::string_view driverName, std::uint32_t pipe) const;
  // Holds the controller's CPU in reset and releases it; the release decides.
  // A frame controller goes dark instead.
  bool DeviceHoldCpu(std::string_view driverName) const;
  // A frame controller stops output and goes dark at once, as when a player
  // stopped or ended; a USB controller is left as it is.
  void DeviceGoDark(std::string_view driverName) const;
  // Every device 0..127 whose descriptor carries the controller's identity,
  // from one look at the driver's devices, then the frame controllers present
  // by identity and display name.
  FoundDevices ScanDevices() const;

  ControllerDriver& driver() const { return driver_; }

 private:
  std::shared_ptr<FrameController> FindFrameController(std::string_view driverName) const;

  ControllerDriver& driver_;
  std::chrono::microseconds transferPause_;
  const FrameControllerSet* frameControllers_;
};

// The pause the players use before each transfer.
inline constexpr std::chrono::microseconds kTransferPause{1000};

}  // namespace ravix
