#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ravix {

// Room for any datagram a local network carries; longer ones are dropped.
inline constexpr std::size_t kLocalDatagramCapacity = 1500;
// How long a listening thread waits for one datagram: a stop is noticed
// within it.
inline constexpr std::chrono::milliseconds kListenWait{100};

// A UDP socket bound to an IPv4 address and port, shared with other programs
// listening there, that takes datagrams sent or broadcast to it and sends
// datagrams, broadcasts included, from there.
class UdpReceiver {
 public:
  struct Datagram {
    std::vector<std::uint8_t> bytes;
    std::string sender;  // dotted IPv4 address
  };

  // Empty when the address is not IPv4 or the port cannot be bound.
  static std::optional<UdpReceiver> Bind(const std::string& address, std::uint16_t port);

  UdpReceiver(UdpReceiver&& other) noexcept;
  UdpReceiver& operator=(UdpReceiver&& other) noexcept;
  UdpReceiver(const UdpReceiver&) = delete;
  UdpReceiver& operator=(const UdpReceiver&) = delete;
  ~UdpReceiver();

  // The port bound: the one asked for, or the system's choice for port 0.
  std::uint16_t port() const { return port_; }
  // The next datagram; its bytes are empty when it was longer than
  // `capacity`. Empty when none came within the timeout.
  std::optional<Datagram> Receive(std::size_t capacity, std::chrono::milliseconds timeout);
  // False when the address is not IPv4 or the datagram could not go.
  bool SendTo(const std::string& address, std::uint16_t port,
              std::span<const std::uint8_t> datagram);

 private:
  UdpReceiver(int fd, std::uint16_t port) : fd_(fd), port_(port) {}

  int fd_ = -1;
  std::uint16_t port_ = 0;
};

}  // namespace ravix
