#pragma once

#include <chrono>
#include <optional>
#include <span>

#include "output/ether_dream_protocol.hpp"
#include "output/tcp_stream.hpp"

namespace ravix {

// One connection to an Ether Dream: each command waits for its answer, and
// the last status tells how full the controller's buffer is now.
class EtherDreamLink {
 public:
  explicit EtherDreamLink(TcpStream stream) : stream_(std::move(stream)) {}

  bool open() const { return stream_.open(); }
  // Reads the answer the controller sends when the connection opens.
  bool ReadGreeting();
  // Sends the command and returns the controller's answer to it; empty when
  // the connection failed or the answer was malformed (the link then closes).
  std::optional<EtherDreamResponse> Command(std::span<const std::uint8_t> command);

  const EtherDreamStatus& status() const { return status_; }
  // The last reported fullness less what the controller has scanned since.
  std::uint32_t EstimatedFullness() const;

 private:
  std::optional<EtherDreamResponse> ReadResponse();

  TcpStream stream_;
  EtherDreamStatus status_;
  std::chrono::steady_clock::time_point statusTime_;
};

}  // namespace ravix
