/*
 * Opens a connected, non-blocking UDP socket to one host and port and sends datagrams on it.
 * Connect resolves every address first, so it can start at firstChoice and wrap round the list.
 * Because the socket is connected, the host's refusal of an earlier datagram comes back as a later
 * send error or a pending SO_ERROR, which Refused reads.
 */
#include "output/udp_socket.hpp"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "output/peer_address.hpp"

namespace ravix {
namespace {

// How long a send waits for room in a full socket buffer.
constexpr int kSendWaitMilliseconds = 100;

}  // namespace

std::optional<UdpSocket> UdpSocket::Connect(const std::string& host, std::uint16_t port,
                                            std::size_t firstChoice) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
    return std::nullopt;
  std::vector<const addrinfo*> addresses;
  for (const addrinfo* a = found; a; a = a->ai_next)
    addresses.push_back(a);
  std::optional<UdpSocket> connected;
  for (std::size_t tried = 0; tried < addresses.size() && !connected; ++tried) {
    // The modulo lets firstChoice run past the list: with three addresses, firstChoice 4 tries
    // index 1, then 2, then 0.
    const addrinfo* a = addresses[(firstChoice + tried) % addresses.size()];
    UdpSocket udp(socket(a->ai_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // Connecting a UDP socket sends nothing; it only fixes the destination, so a refusal shows up
    // later in Send or Refused.
    if (udp.fd_ >= 0 && connect(udp.fd_, a->ai_addr, a->ai_addrlen) == 0)
      connected = std::move(udp);
  }
  freeaddrinfo(found);
  return connected;
}

UdpSocket::UdpSocket(UdpSocket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

UdpSocket::~UdpSocket() {
  Close();
}

void UdpSocket::Close() {
  if (fd_ >= 0)
    close(fd_);
  fd_ = -1;
}

bool UdpSocket::Send(std::span<const std::uint8_t> datagram) {
  // There are at most two tries: when the buffer is full the first time, the send waits up to 100
  // ms for room, tries once more, then gives up.
  for (int attempt = 0; attempt < 2; ++attempt) {
    ssize_t sent = 0;
    do {
      sent = send(fd_, datagram.data(), datagram.size(), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent >= 0)
      return true;
    // Any error other than EAGAIN, a pending refusal included, fails at once without a retry.
    if (errno != EAGAIN)
      return false;
    pollfd p{fd_, POLLOUT, 0};
    // The poll result is not checked; the second send decides.
    poll(&p, 1, kSendWaitMilliseconds);
  }
  return false;
}

bool UdpSocket::Refused() {
  int error = 0;
  socklen_t length = sizeof error;
  // Reading SO_ERROR also clears it, so a second call right after a refusal returns false.
  return getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0;
}

std::string UdpSocket::PeerAddress() const {
  return NumericPeerAddress(fd_);
}

}  // namespace ravix
