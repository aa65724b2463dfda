#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "output/ether_dream_protocol.hpp"

namespace ravix::testing {

// An Ether Dream on 127.0.0.1, serving one client at a time. It drains its
// buffer at the point rate as the controller does, going idle with the
// underflow flag when the buffer runs empty, and keeps what it received.
class EtherDreamEmulator {
 public:
  struct Command {
    char command;
    char result;
  };
  struct Point {
    std::uint16_t control;
    std::int16_t x;
    std::int16_t y;
    std::uint16_t red;
    std::uint16_t green;
    std::uint16_t blue;
  };
  // A queued rate taken by the point at `pointIndex` of Points().
  struct RateTaken {
    std::uint32_t pointRate;
    std::size_t pointIndex;
  };

  static constexpr std::uint16_t kCapacity = 1799;

  // On `port`, or a free port for 0: a controller back at its address is
  // a new emulator on the old one's port.
  explicit EtherDreamEmulator(std::uint16_t port = 0);
  ~EtherDreamEmulator();

  std::uint16_t port() const { return port_; }

  // Every command but pings, in order, with the answer it got.
  std::vector<Command> Commands() const;
  std::vector<Point> Points() const;
  std::vector<RateTaken> RatesTaken() const;
  EtherDreamStatus Status();
  // True once the buffer ran empty while playing.
  bool Underflowed() const;

  // As the controller's own emergency stop input: output stops at once.
  void PressEmergencyStop();
  void ReleaseEmergencyStop();
  // As when the buffer ran empty: idle with the underflow flag.
  void RunEmpty();

 private:
  void Serve(std::stop_token stop);
  void ServeClient(int client, std::stop_token stop);
  // Answers one command whose first byte is `command`; false closes the client.
  bool Answer(int client, std::uint8_t command, std::stop_token stop);
  char Execute(std::uint8_t command, const std::vector<std::uint8_t>& payload);
  void Drain();          // mutex_ held
  void EmergencyStop();  // mutex_ held

  int listener_ = -1;
  std::uint16_t port_ = 0;

  mutable std::mutex mutex_;
  EtherDreamStatus status_;
  double fullness_ = 0;
  std::chrono::steady_clock::time_point drainedAt_;
  std::deque<std::uint32_t> queuedRates_;
  std::vector<Command> commands_;
  std::vector<Point> points_;
  std::vector<RateTaken> ratesTaken_;
  bool underflowed_ = false;

  std::jthread server_;
};

}  // namespace ravix::testing
