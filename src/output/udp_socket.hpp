#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ravix {

// A UDP socket that sends to one host and port. When nobody listens there,
// the host's refusal comes back as a failed send or as Refused().
class UdpSocket {
 public:
  // Empty when the host is unknown or cannot be reached from here. Of the
  // host's addresses, the one numbered `firstChoice` (counted round the list)
  // is tried first, so that a caller refused at one can move on to the next.
  static std::optional<UdpSocket> Connect(const std::string& host, std::uint16_t port,
                                          std::size_t firstChoice = 0);

  UdpSocket(UdpSocket&& other) noexcept;
  UdpSocket& operator=(UdpSocket&& other) noexcept;
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;
  ~UdpSocket();

  // False when the datagram could not go, or an earlier one was refused.
  bool Send(std::span<const std::uint8_t> datagram);
  // True when an earlier datagram was refused; clears the refusal.
  bool Refused();
  // The numeric address datagrams go to.
  std::string PeerAddress() const;

 private:
  explicit UdpSocket(int fd) : fd_(fd) {}
  void Close();

  int fd_ = -1;
};

}  // namespace ravix
