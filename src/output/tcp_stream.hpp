#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ravix {

// One TCP connection with Nagle's delay off. Every call waits at most its
// timeout, so a peer that stops answering never hangs the caller; after a
// failed call the stream is closed.
class TcpStream {
 public:
  // Empty when the host is unknown or does not accept within the timeout.
  static std::optional<TcpStream> Connect(const std::string& host, std::uint16_t port,
                                          std::chrono::milliseconds timeout);

  TcpStream(TcpStream&& other) noexcept;
  TcpStream& operator=(TcpStream&& other) noexcept;
  TcpStream(const TcpStream&) = delete;
  TcpStream& operator=(const TcpStream&) = delete;
  ~TcpStream();

  bool open() const { return fd_ >= 0; }
  // The numeric address of the peer; empty once closed.
  std::string PeerAddress() const;
  bool Send(std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeout);
  // Fills `bytes` completely, or fails.
  bool Receive(std::span<std::uint8_t> bytes, std::chrono::milliseconds timeout);
  void Close();

 private:
  explicit TcpStream(int fd) : fd_(fd) {}
  // Waits for `events` on the socket until the deadline; false on timeout or error.
  bool Wait(short events, std::chrono::steady_clock::time_point deadline);

  int fd_ = -1;
};

}  // namespace ravix
