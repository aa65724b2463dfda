#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/byte_file.hpp"
#include "download/lamp_download.hpp"

namespace ravix::testing {

// A scripted lamp reply; nullopt: the lamp stays silent.
using LampReply = std::optional<Bytes>;

// A lamp on the master side of a pseudo-terminal, in its own thread: every
// 8-byte command it receives is answered with the next scripted reply
// (nullopt: it stays silent). It stops when the port side hangs up, or after
// ten seconds at the latest.
class SimulatedLamp {
 public:
  explicit SimulatedLamp(std::vector<LampReply> replies) : replies_(std::move(replies)) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    std::array<char, 128> name{};
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
        ::ptsname_r(master_, name.data(), name.size()) != 0) {
      ADD_FAILURE() << "no pseudo-terminal";
      return;
    }
    device_ = name.data();
    thread_ = std::jthread([this] { Serve(); });
  }
  ~SimulatedLamp() {
    Join();
    if (master_ >= 0)
      ::close(master_);
  }

  const std::string& device() const { return device_; }
  void Join() {
    if (thread_.joinable())
      thread_.join();
  }
  // Valid after Join.
  const std::vector<Bytes>& commands() const { return commands_; }
  bool sawHangUp() const { return hungUp_; }

 private:
  void Serve() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    Bytes pending;
    std::size_t next = 0;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd waitFor{master_, POLLIN, 0};
      if (::poll(&waitFor, 1, 50) <= 0)
        continue;
      std::array<std::uint8_t, 64> chunk{};
      const ssize_t n = ::read(master_, chunk.data(), chunk.size());
      if (n < 0 && errno == EIO) {
        hungUp_ = true;
        return;
      }
      if (n <= 0)
        continue;
      pending.insert(pending.end(), chunk.begin(), chunk.begin() + n);
      while (pending.size() >= kLampMessageBytes) {
        commands_.emplace_back(pending.begin(), pending.begin() + kLampMessageBytes);
        pending.erase(pending.begin(), pending.begin() + kLampMessageBytes);
        if (next < replies_.size() && replies_[next]) {
          EXPECT_EQ(::write(master_, replies_[next]->data(), replies_[next]->size()),
                    static_cast<ssize_t>(replies_[next]->size()));
        }
        ++next;
      }
    }
  }

  std::vector<LampReply> replies_;
  int master_ = -1;
  std::string device_;
  std::vector<Bytes> commands_;
  bool hungUp_ = false;
  std::jthread thread_;
};

}  // namespace ravix::testing
