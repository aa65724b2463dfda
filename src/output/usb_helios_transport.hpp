#pragma once

#include <memory>

#include "output/helios_transport.hpp"
#include "output/usb_bus.hpp"

namespace ravix {

// A Helios DAC reached through a USB bus (libusb in the programs).
class UsbHeliosTransport : public HeliosTransport {
 public:
  // Opens the device and claims its interface at the alternate setting the
  // DAC plays on; empty when the device cannot be opened or claimed.
  static std::unique_ptr<HeliosTransport> Open(UsbDevice& device);

  explicit UsbHeliosTransport(std::unique_ptr<UsbConnection> connection)
      : connection_(std::move(connection)) {}

  bool SendFrame(std::span<const std::uint8_t> transfer) override;
  bool SendCommand(std::span<const std::uint8_t> command) override;
  std::optional<std::vector<std::uint8_t>> ReadReply() override;

 private:
  std::unique_ptr<UsbConnection> connection_;
};

}  // namespace ravix
