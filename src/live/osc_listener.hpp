#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "core/status.hpp"
#include "live/control_queue.hpp"

namespace ravix {

// Receives OSC messages on a UDP port, decodes each with liblo and hands what
// it asks to `queue` on its own thread. Listens on 127.0.0.1 unless
// `allInterfaces`. Packets liblo cannot decode (bundles among them) are
// malformed.
class OscListener {
 public:
  OscListener(ControlQueue& queue) : queue_(queue) {}
  // Stops the receiving thread.
  ~OscListener();
  OscListener(const OscListener&) = delete;
  OscListener& operator=(const OscListener&) = delete;

  // Binds the port (0: any free port) and starts receiving.
  Status Start(std::uint16_t port, bool allInterfaces);
  // The port bound.
  std::uint16_t port() const { return port_; }

  // One packet as received.
  static void Dispatch(const std::uint8_t* data, std::size_t size, ControlQueue& queue);

 private:
  void Receive(std::stop_token stop);

  ControlQueue& queue_;
  int socket_ = -1;
  std::uint16_t port_ = 0;
  std::jthread thread_;
};

}  // namespace ravix
