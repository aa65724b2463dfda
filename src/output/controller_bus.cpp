#include "output/controller_bus.hpp"

#include <thread>

#include "output/device_names.hpp"

namespace ravix {
namespace {

std::unique_ptr<ControllerHandle> OpenDevice(ControllerDriver& driver,
                                             std::string_view driverName) {
  const auto number = DriverNameNumber(driverName);
  return number ? driver.Open(*number) : nullptr;
}

}  // namespace

bool ControllerBus::DeviceBulkWrite(std::span<const std::uint8_t> data, std::string_view driverName,
                                    std::uint32_t pipe) const {
  const auto device = OpenDevice(driver_, driverName);
  if (!device)
    return false;  // nothing to pace: no transfer
  if (transferPause_.count() > 0) {
    // Each player writes from its own thread.
    thread_local std::chrono::steady_clock::time_point lastWrite;
    const auto earliest = lastWrite + transferPause_;
    if (std::chrono::steady_clock::now() < earliest)
      std::this_thread::sleep_until(earliest);
    lastWrite = std::chrono::steady_clock::now();
  }
  return device->BulkWrite(pipe, data);
}

bool ControllerBus::DeviceAbortPipe(std::string_view driverName, std::uint32_t pipe) const {
  const auto device = OpenDevice(driver_, driverName);
  return device && device->AbortPipe(pipe);
}

bool ControllerBus::DeviceHoldCpu(std::string_view driverName) const {
  const auto device = OpenDevice(driver_, driverName);
  if (!device)
    return false;
  device->SendVendorRequest(CpuControlRequest(1));
  return device->SendVendorRequest(CpuControlRequest(0));
}

FoundDevices ControllerBus::ScanDevices() const {
  FoundDevices found;
  for (const NumberedDevice& device : driver_.ListDevices()) {
    if (IsLaserController(device.descriptor)) {
      found.driverNames.push_back(DriverName(device.number));
      found.displayNames.push_back(DisplayName(device.number));
    }
  }
  return found;
}

}  // namespace ravix
