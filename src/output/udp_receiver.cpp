/*
 * Wraps one IPv4 datagram socket. Bind parses the address, lets other sockets share the port,
 * allows broadcast, binds, and reads back the port actually given. Receive and SendTo then both
 * use that descriptor. Receive polls for at most the timeout before reading one datagram. Moves
 * pass the descriptor and port along and leave -1 in the source, so only one owner closes it.
 */
#include "output/udp_receiver.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace ravix {
namespace {

// Only numeric IPv4 text is accepted, since inet_pton returns 1 only on success; a host name or
// IPv6 text gives empty.
std::optional<sockaddr_in> Ipv4Address(const std::string& address, std::uint16_t port) {
  sockaddr_in ipv4{};
  ipv4.sin_family = AF_INET;
  ipv4.sin_port = htons(port);
  if (inet_pton(AF_INET, address.c_str(), &ipv4.sin_addr) != 1)
    return std::nullopt;
  return ipv4;
}

}  // namespace

std::optional<UdpReceiver> UdpReceiver::Bind(const std::string& address, std::uint16_t port) {
  auto local = Ipv4Address(address, port);
  if (!local)
    return std::nullopt;
  UdpReceiver receiver(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0), port);
  if (receiver.fd_ < 0)
    return std::nullopt;
  const int on = 1;
  // The two reuse options let other programs bind the same port, and SO_BROADCAST lets SendTo
  // reach a broadcast address.
  setsockopt(receiver.fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  setsockopt(receiver.fd_, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
  setsockopt(receiver.fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  if (bind(receiver.fd_, reinterpret_cast<const sockaddr*>(&*local), sizeof *local) != 0)
    return std::nullopt;
  socklen_t length = sizeof *local;
  // With port 0 the system picks a free port, and getsockname reads back the one chosen, such as
  // 54321.
  if (getsockname(receiver.fd_, reinterpret_cast<sockaddr*>(&*local), &length) != 0)
    return std::nullopt;
  receiver.port_ = ntohs(local->sin_port);
  return receiver;
}

UdpReceiver::UdpReceiver(UdpReceiver&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), port_(other.port_) {}

UdpReceiver& UdpReceiver::operator=(UdpReceiver&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0)
      close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    port_ = other.port_;
  }
  return *this;
}

UdpReceiver::~UdpReceiver() {
  if (fd_ >= 0)
    close(fd_);
}

std::optional<UdpReceiver::Datagram> UdpReceiver::Receive(std::size_t capacity,
                                                          std::chrono::milliseconds timeout) {
  pollfd p{fd_, POLLIN, 0};
  // A poll error, a timeout, or a wake-up without POLLIN (only POLLERR, say) all count as nothing
  // received.
  if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0 || (p.revents & POLLIN) == 0)
    return std::nullopt;
  Datagram datagram;
  datagram.bytes.resize(capacity);
  sockaddr_in sender{};
  socklen_t length = sizeof sender;
  // MSG_TRUNC reports a longer datagram's full size.
  const ssize_t got = recvfrom(fd_, datagram.bytes.data(), capacity, MSG_TRUNC,
                               reinterpret_cast<sockaddr*>(&sender), &length);
  if (got < 0)
    return std::nullopt;
  const auto size = static_cast<std::size_t>(got);
  // With MSG_TRUNC, got is the datagram's full length. A 2000-byte datagram read with capacity
  // 1500 gives 2000 > 1500, so the bytes are cleared to mark it too long, and the datagram is
  // still used up.
  datagram.bytes.resize(size <= capacity ? size : 0);
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &sender.sin_addr, text, sizeof text);
  datagram.sender = text;
  return datagram;
}

bool UdpReceiver::SendTo(const std::string& address, std::uint16_t port,
                         std::span<const std::uint8_t> datagram) {
  const auto to = Ipv4Address(address, port);
  // A partial send counts as a failure: the result is true only when the whole datagram went.
  return to && sendto(fd_, datagram.data(), datagram.size(), MSG_NOSIGNAL,
                      reinterpret_cast<const sockaddr*>(&*to),
                      sizeof *to) == static_cast<ssize_t>(datagram.size());
}

}  // namespace ravix
