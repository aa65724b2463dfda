#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "output/usb_bus.hpp"

namespace ravix::testing {

// USB devices in memory, plugged in and out at locations. Interface 0 of
// every device has the endpoints OUT 0x01, IN 0x81 and OUT 0x02. An interface
// is claimed by one connection at a time, as on a real bus. Interrupt reads
// answer with the device's reply, no bytes until one is set.
class FakeUsbBus : public UsbBus {
 public:
  // What reached a device while it was plugged in.
  struct Seen {
    int opens = 0;
    int claims = 0;
    int alternateSetting = 0;
    std::vector<std::pair<std::uint8_t, std::vector<std::uint8_t>>> writes;
  };

  // Returns the new device's id.
  int Plug(UsbLocation location, std::uint16_t vendorId, std::uint16_t productId);
  void Unplug(int id);
  Seen SeenBy(int id) const;
  void SetInterruptReply(int id, std::vector<std::uint8_t> reply);
  // Every bulk write takes this long, the interface claimed.
  void SetWriteTime(std::chrono::microseconds time);

  std::vector<std::unique_ptr<UsbDevice>> Devices() override;

 private:
  class Device;
  class Connection;
  struct Physical {
    UsbLocation location;
    UsbDeviceDescriptor descriptor;
    bool plugged = true;
    bool claimed = false;
    std::vector<std::uint8_t> interruptReply;
    Seen seen;
  };

  mutable std::mutex mutex_;
  std::vector<Physical> devices_;  // by id
  std::chrono::microseconds writeTime_{0};
};

}  // namespace ravix::testing
