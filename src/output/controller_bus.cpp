/*
 * Sends each device operation, by driver name, either to a frame controller in the set or to a USB
 * device that is opened for that one call and closed when its handle goes. The set is asked first,
 * so a name it knows never reaches the USB driver.
 */
#include "output/controller_bus.hpp"

#include <thread>

#include "output/device_names.hpp"

namespace ravix {
namespace {

std::unique_ptr<ControllerHandle> OpenDevice(ControllerDriver& driver,
                                             std::string_view driverName) {
  // A name DriverNameNumber cannot read gives no handle, and nothing is opened.
  const auto number = DriverNameNumber(driverName);
  return number ? driver.Open(*number) : nullptr;
}

}  // namespace

bool ControllerBus::DeviceBulkWrite(std::span<const std::uint8_t> data, std::string_view driverName,
                                    std::uint32_t pipe) const {
  const auto controller = FindFrameController(driverName);
  // A USB device is opened only when no frame controller answers the name; the handle closes at
  // the end of this call.
  const auto device = controller ? nullptr : OpenDevice(driver_, driverName);
  if (!controller && !device)
    return false;  // nothing to pace: no transfer
  // lastWrite starts at the clock's epoch, so each thread's first write goes at once. With a 1000
  // µs pause, a write at 0 followed by one asked at 400 µs sleeps until 1000 µs; one asked at 1500
  // µs goes at once. The time is taken before the transfer, and a failed write still counts.
  if (transferPause_.count() > 0) {
    // Each player writes from its own thread.
    thread_local std::chrono::steady_clock::time_point lastWrite;
    const auto earliest = lastWrite + transferPause_;
    if (std::chrono::steady_clock::now() < earliest)
      std::this_thread::sleep_until(earliest);
    lastWrite = std::chrono::steady_clock::now();
  }
  return controller ? controller->Write(data) : device->BulkWrite(pipe, data);
}

std::shared_ptr<FrameController> ControllerBus::FindFrameController(
    std::string_view driverName) const {
  return frameControllers_ ? frameControllers_->Find(driverName) : nullptr;
}

bool ControllerBus::DeviceAbortPipe(std::string_view driverName, std::uint32_t pipe) const {
  // A frame controller has no pipe to abort.
  if (FindFrameController(driverName))
    return true;
  const auto device = OpenDevice(driver_, driverName);
  return device && device->AbortPipe(pipe);
}

bool ControllerBus::DeviceHoldCpu(std::string_view driverName) const {
  if (const auto controller = FindFrameController(driverName)) {
    controller->GoDark();
    return true;
  }
  const auto device = OpenDevice(driver_, driverName);
  if (!device)
    return false;
  // The result of the reset request is ignored; only the release's result is returned.
  device->SendVendorRequest(CpuControlRequest(1));
  return device->SendVendorRequest(CpuControlRequest(0));
}

void ControllerBus::DeviceGoDark(std::string_view driverName) const {
  if (const auto controller = FindFrameController(driverName))
    controller->GoDark();
}

// Each device pushes to both vectors together, so a driver name and its display name share an
// index; USB controllers come before frame controllers.
FoundDevices ControllerBus::ScanDevices() const {
  FoundDevices found;
  for (const NumberedDevice& device : driver_.ListDevices()) {
    if (IsLaserController(device.descriptor)) {
      found.driverNames.push_back(DriverName(device.number));
      found.displayNames.push_back(DisplayName(device.number));
    }
  }
  if (frameControllers_) {
    for (const auto& controller : frameControllers_->Present()) {
      found.driverNames.push_back(controller->Identity());
      found.displayNames.push_back(controller->DisplayName());
    }
  }
  return found;
}

}  // namespace ravix
