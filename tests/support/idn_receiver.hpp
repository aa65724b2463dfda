#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace ravix::testing {

// A sample as a receiver reads it: X, Y 16-bit, y up; red, green, blue.
struct IdnSample {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const IdnSample&, const IdnSample&) = default;
};

struct IdnReceivedFrame {
  std::uint32_t timestamp = 0;
  std::uint32_t duration = 0;  // microseconds
  std::vector<IdnSample> samples;
};

// Reads the datagrams of one client's stream as an IDN receiver does: the
// channel opens with a configuration announcing 16-bit X, Y and 8-bit red,
// green, blue; frames come whole or as a first fragment and following ones.
// Whatever breaks the rules (a gap in the sequence, a datagram over 1,454
// bytes, samples before a configuration, ...) is kept as a problem.
class IdnStreamReader {
 public:
  using Clock = std::chrono::steady_clock;

  void Read(std::span<const std::uint8_t> datagram, Clock::time_point at = Clock::now());

  const std::vector<IdnReceivedFrame>& frames() const { return frames_; }
  int keepalives() const { return keepalives_; }
  // Times the open channel was closed.
  int closes() const { return closes_; }
  bool open() const { return open_; }
  const std::vector<std::string>& problems() const { return problems_; }
  // The longest time without a message, and without a configuration, while
  // the channel was open.
  Clock::duration longestSilence() const { return longestSilence_; }
  Clock::duration longestWithoutConfiguration() const { return longestWithoutConfiguration_; }

 private:
  void ReadMessage(std::uint8_t command, std::span<const std::uint8_t> message,
                   Clock::time_point at);
  bool ReadConfiguration(std::span<const std::uint8_t>& rest);
  void AddSamples(std::span<const std::uint8_t> bytes);
  void Close();
  void Problem(const std::string& what) { problems_.push_back(what); }

  std::vector<IdnReceivedFrame> frames_;
  std::optional<IdnReceivedFrame> pending_;  // a fragmented frame so far
  std::optional<std::uint16_t> sequence_;
  bool open_ = false;
  int keepalives_ = 0;
  int closes_ = 0;
  std::vector<std::string> problems_;
  Clock::time_point lastMessage_;
  Clock::time_point lastConfiguration_;
  Clock::duration longestSilence_{};
  Clock::duration longestWithoutConfiguration_{};
};

// What a unit tells in its scan reply.
struct IdnUnitAnswer {
  std::vector<std::uint8_t> unitId;  // at most 15 bytes
  std::string hostName;              // at most 20 characters
  std::uint8_t status = 0x01;        // real-time capable
};

// A unit's scan reply to the request `sequence`.
std::vector<std::uint8_t> IdnScanReplyBytes(const IdnUnitAnswer& answer, std::uint16_t sequence);

// An IDN receiver on 127.0.0.1 reading one stream; port 0 takes a free port.
// Given an answer, it is a unit that answers scan requests on the same port.
class IdnReceiver {
 public:
  explicit IdnReceiver(std::uint16_t port = 0, std::optional<IdnUnitAnswer> answer = std::nullopt);
  ~IdnReceiver();

  std::uint16_t port() const { return port_; }
  // What was read so far.
  IdnStreamReader Reader() const;
  // The scan requests heard so far.
  int scans() const;

 private:
  void Serve(std::stop_token stop);

  int socket_ = -1;
  std::uint16_t port_ = 0;
  const std::optional<IdnUnitAnswer> answer_;
  mutable std::mutex mutex_;
  IdnStreamReader reader_;
  int scans_ = 0;
  std::jthread server_;
};

}  // namespace ravix::testing
