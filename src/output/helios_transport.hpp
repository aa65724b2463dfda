#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ravix {

// The transfers a Helios DAC takes, on one opened device.
class HeliosTransport {
 public:
  virtual ~HeliosTransport() = default;
  // A frame on the bulk OUT endpoint; true only when every byte went out.
  virtual bool SendFrame(std::span<const std::uint8_t> transfer) = 0;
  // A control command on the interrupt OUT endpoint.
  virtual bool SendCommand(std::span<const std::uint8_t> command) = 0;
  // The next reply on the interrupt IN endpoint: no bytes when none came in
  // time, empty when the transfer failed.
  virtual std::optional<std::vector<std::uint8_t>> ReadReply() = 0;
};

}  // namespace ravix
