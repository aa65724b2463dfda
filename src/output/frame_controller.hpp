#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ravix {

// A laser controller that takes the players' bytes as they are written to a
// USB controller and converts them itself: a 2-byte control message (blank
// delay, scan rate code) or a frame of 4-byte device records. Implementations
// are safe to call from several threads.
class FrameController {
 public:
  virtual ~FrameController() = default;
  // Stays the same for the same controller wherever it is listed, e.g.
  // "etherdream:192.168.1.20:7765"; what settings keep.
  virtual std::string Identity() const = 0;
  // What a person sees in the device lists, e.g. "EtherDream-1A2B3C".
  virtual std::string DisplayName() const = 0;
  // Where a network controller is reached, kind and host, e.g.
  // "etherdream:192.168.1.20", the host as a numeric address once connected:
  // two controllers at the same address are the same controller. Empty for a
  // controller on USB.
  virtual std::string NetworkAddress() const { return {}; }
  // True when the controller took the bytes.
  virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
  // Stops output and leaves the laser dark until the next frame.
  virtual void GoDark() = 0;
};

}  // namespace ravix
