#pragma once

#include "output/usb_bus.hpp"
#include "output/usb_controller_driver.hpp"

struct libusb_context;

namespace ravix {

// The USB bus through libusb-1.0. When libusb cannot start, there are no
// devices.
class LibusbBus : public UsbBus {
 public:
  LibusbBus();
  ~LibusbBus() override;
  LibusbBus(const LibusbBus&) = delete;
  LibusbBus& operator=(const LibusbBus&) = delete;

  std::vector<std::unique_ptr<UsbDevice>> Devices() override;

 private:
  libusb_context* context_ = nullptr;
};

// The real controllers.
class LibusbDriver : public UsbControllerDriver {
 public:
  LibusbDriver() : UsbControllerDriver(std::make_unique<LibusbBus>()) {}
};

}  // namespace ravix
