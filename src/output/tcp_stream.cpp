/*
 * Opens and drives one non-blocking TCP connection under deadlines. Connect resolves the host,
 * tries each address in turn until one connects within a single shared deadline, and turns off
 * Nagle's delay on the one that succeeds. Send and Receive loop over partial transfers and fall
 * back to Wait, a poll loop, whenever the socket would block. They close the stream on an error, a
 * peer close or a timeout, so their result is just open(). Moves hand the descriptor over and
 * leave -1 behind, which Close and the destructor treat as nothing to close.
 */
#include "output/tcp_stream.hpp"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "output/peer_address.hpp"

namespace ravix {
namespace {

using Clock = std::chrono::steady_clock;

// Clamps to zero because poll treats a negative timeout as an endless wait; 250 ms left gives 250,
// and 5 ms past the deadline gives 0, a check that does not wait.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::int64_t>(left.count(), 0));
}

}  // namespace

std::optional<TcpStream> TcpStream::Connect(const std::string& host, std::uint16_t port,
                                            std::chrono::milliseconds timeout) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
    return std::nullopt;
  // One deadline covers all addresses, so a host with three silent addresses still fails within
  // `timeout` in total, not three times it.
  const auto deadline = Clock::now() + timeout;
  std::optional<TcpStream> connected;
  for (const addrinfo* a = found; a && !connected; a = a->ai_next) {
    // A socket that fails here is closed by its destructor when the loop moves on to the next
    // address.
    TcpStream stream(socket(a->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!stream.open())
      continue;
    // A non-blocking connect normally returns EINPROGRESS; any other error rules this address out
    // at once.
    if (connect(stream.fd_, a->ai_addr, a->ai_addrlen) != 0 && errno != EINPROGRESS)
      continue;
    if (!stream.Wait(POLLOUT, deadline))
      continue;
    int error = 0;
    socklen_t length = sizeof error;
    // Writability only says the attempt ended; SO_ERROR says whether it succeeded, for example a
    // refused connection.
    if (getsockopt(stream.fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
      continue;
    const int on = 1;
    setsockopt(stream.fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    connected = std::move(stream);
  }
  freeaddrinfo(found);
  return connected;
}

TcpStream::TcpStream(TcpStream&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

TcpStream& TcpStream::operator=(TcpStream&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

TcpStream::~TcpStream() {
  Close();
}

void TcpStream::Close() {
  if (fd_ >= 0)
    close(fd_);
  fd_ = -1;
}

std::string TcpStream::PeerAddress() const {
  return NumericPeerAddress(fd_);
}

// After a signal, poll runs again with only the time then left, so an interrupt neither ends the
// wait early nor stretches it past the deadline.
bool TcpStream::Wait(short events, Clock::time_point deadline) {
  pollfd p{fd_, events, 0};
  for (;;) {
    const int ready = poll(&p, 1, MillisecondsLeft(deadline));
    // A socket that reports only an error or a hang-up gives ready > 0 without the asked event and
    // falls through to false.
    if (ready > 0 && (p.revents & events) != 0)
      return true;
    if (ready < 0 && errno == EINTR)
      continue;
    // Timed out, or the socket failed or hung up with nothing to read.
    return false;
  }
}

bool TcpStream::Send(std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // A partial send trims the span and loops; an empty span skips the loop and returns open() at
  // once.
  while (open() && !bytes.empty()) {
    // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE.
    const ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes = bytes.subspan(static_cast<std::size_t>(sent));
    } else if (sent < 0 && errno != EAGAIN && errno != EINTR) {
      Close();
    } else if (!Wait(POLLOUT, deadline)) {
      Close();
    }
  }
  return open();
}

bool TcpStream::Receive(std::span<std::uint8_t> bytes, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (open() && !bytes.empty()) {
    const ssize_t got = recv(fd_, bytes.data(), bytes.size(), 0);
    if (got > 0) {
      bytes = bytes.subspan(static_cast<std::size_t>(got));
    } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
      Close();  // the peer closed, or the socket failed
    } else if (!Wait(POLLIN, deadline)) {
      Close();
    }
  }
  return open();
}

}  // namespace ravix
