#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "output/controller_driver.hpp"

namespace ravix {

// Where a USB device sits: its bus and the port numbers from the root hub.
// A device unplugged and plugged back into the same port keeps its location.
struct UsbLocation {
  std::uint8_t bus = 0;
  std::vector<std::uint8_t> ports;
  friend auto operator<=>(const UsbLocation&, const UsbLocation&) = default;
};

// Endpoint addresses with this bit set are IN (device to host).
inline constexpr std::uint8_t kUsbEndpointIn = 0x80;

// One opened USB device; releases what it claimed and closes when destroyed.
class UsbConnection {
 public:
  virtual ~UsbConnection() = default;
  // Claims the interface, detaching a kernel driver from it for the time of
  // the claim. Fails when another handle holds it.
  virtual bool ClaimInterface(int interface) = 0;
  // The endpoint addresses of the interface's first alternate setting, in
  // descriptor order; empty when there is no such interface.
  virtual std::vector<std::uint8_t> Endpoints(int interface) = 0;
  // True only when every byte went out.
  virtual bool BulkWrite(std::uint8_t endpoint, std::span<const std::uint8_t> data) = 0;
  virtual bool ClearHalt(std::uint8_t endpoint) = 0;
  // Selects an alternate setting of a claimed interface.
  virtual bool SetAlternateSetting(int interface, int alternate) = 0;
  // True only when every byte went out.
  virtual bool InterruptWrite(std::uint8_t endpoint, std::span<const std::uint8_t> data) = 0;
  // At most `maxBytes` from an IN endpoint: no bytes when nothing came in
  // time, empty when the transfer failed (the device is gone, for one).
  virtual std::optional<std::vector<std::uint8_t>> InterruptRead(std::uint8_t endpoint,
                                                                 std::size_t maxBytes) = 0;
  virtual bool SendVendorRequest(const VendorRequest& request) = 0;
};

// A device seen by one look at the bus. Opening it reaches that very device:
// when it has been unplugged since, the open fails.
class UsbDevice {
 public:
  UsbDevice(UsbLocation location, UsbDeviceDescriptor descriptor)
      : location_(std::move(location)), descriptor_(descriptor) {}
  virtual ~UsbDevice() = default;
  UsbDevice(const UsbDevice&) = delete;
  UsbDevice& operator=(const UsbDevice&) = delete;

  const UsbLocation& location() const { return location_; }
  const UsbDeviceDescriptor& descriptor() const { return descriptor_; }
  // Empty when the device cannot be opened.
  virtual std::unique_ptr<UsbConnection> Open() = 0;

 private:
  UsbLocation location_;
  UsbDeviceDescriptor descriptor_;
};

// The USB devices attached now. Safe to call from several threads.
class UsbBus {
 public:
  virtual ~UsbBus() = default;
  // One enumeration; descriptors are read without opening the devices.
  virtual std::vector<std::unique_ptr<UsbDevice>> Devices() = 0;
};

}  // namespace ravix
