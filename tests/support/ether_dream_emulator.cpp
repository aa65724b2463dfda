/*
 * Emulates a networked point-output controller on loopback TCP so tests can drive a real socket
 * and inspect what the controller received. The constructor binds and listens, reads back the port
 * the OS chose, and starts a thread that serves one client at a time until stopped. Each client
 * gets a status greeting; after that, every command byte is read with its fixed-size payload, run
 * against the emulated state under the mutex, and answered with a result byte, the command byte
 * and the encoded status. Buffer fullness is a double that drains at the current point rate over
 * elapsed time, so Drain runs before every state read or change. The test thread reads copies of
 * the recorded state through the locked accessors.
 */
#include "support/ether_dream_emulator.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ravix::testing {
namespace {

using Clock = std::chrono::steady_clock;
// Poll timeouts bound how long a stop request can wait to be noticed.
constexpr int kPollMilliseconds = 20;

// Fills `bytes` from the client; false when it closed or stop was requested.
bool ReadExact(int fd, std::uint8_t* bytes, std::size_t size, std::stop_token stop) {
  // recv may return fewer bytes than asked for, so the loop keeps reading until all `size` bytes
  // have arrived.
  while (size > 0) {
    pollfd p{fd, POLLIN, 0};
    if (stop.stop_requested())
      return false;
    if (poll(&p, 1, kPollMilliseconds) <= 0)
      continue;
    const ssize_t got = recv(fd, bytes, size, 0);
    if (got <= 0)
      return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

std::uint16_t U16(const std::uint8_t* p) {
  // Little-endian: the bytes {0x34, 0x12} give 0x1234.
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t U32(const std::uint8_t* p) {
  return U16(p) | static_cast<std::uint32_t>(U16(p + 2)) << 16;
}

}  // namespace

EtherDreamEmulator::EtherDreamEmulator(std::uint16_t port) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  socklen_t length = sizeof address;
  // With port 0 the OS picks a free port, and getsockname reads it back into port_.
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
      listen(listener_, 1) == 0 &&
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port_ = ntohs(address.sin_port);
  server_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
}

EtherDreamEmulator::~EtherDreamEmulator() {
  server_.request_stop();
  server_.join();
  close(listener_);
}

void EtherDreamEmulator::Serve(std::stop_token stop) {
  while (!stop.stop_requested()) {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, kPollMilliseconds) <= 0)
      continue;
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
      continue;
    ServeClient(client, stop);
    close(client);
  }
}

void EtherDreamEmulator::ServeClient(int client, std::stop_token stop) {
  {
    const std::lock_guard lock(mutex_);
    // Brings the buffer level up to date before the new client's greeting reports status.
    Drain();
  }
  Answer(client, '?', stop);  // the greeting
  std::uint8_t command = 0;
  while (ReadExact(client, &command, 1, stop) && Answer(client, command, stop)) {
  }
}

bool EtherDreamEmulator::Answer(int client, std::uint8_t command, std::stop_token stop) {
  std::size_t size = 0;
  std::vector<std::uint8_t> payload;
  switch (command) {
    case 'b':
      size = 6;
      break;
    case 'q':
      size = 4;
      break;
    case 'd':
      size = 2;
      break;
    case 'p':
    case 's':
    case 'c':
    case '?':
    case 0x00:
    case 0xFF:
      break;
    default:
      // Returning false ends ServeClient's loop, and Serve then closes the client.
      return false;  // an unknown command closes the connection
  }
  payload.resize(size);
  if (!ReadExact(client, payload.data(), size, stop))
    return false;
  if (command == 'd') {
    // A data command carries a point count first, so the rest of the payload is 2 + count *
    // kEtherDreamPointBytes bytes long.
    payload.resize(2 + std::size_t{U16(payload.data())} * kEtherDreamPointBytes);
    if (!ReadExact(client, payload.data() + 2, payload.size() - 2, stop))
      return false;
  }
  std::vector<std::uint8_t> response;
  {
    const std::lock_guard lock(mutex_);
    Drain();
    const char result = Execute(command, payload);
    // The greeting is answered like a command but not recorded, so Commands() lists only what the
    // client sent.
    if (command != '?')
      commands_.push_back({static_cast<char>(command), result});
    response = {static_cast<std::uint8_t>(result), command};
    const auto status = EncodeEtherDreamStatus(status_);
    response.insert(response.end(), status.begin(), status.end());
  }
  // MSG_NOSIGNAL makes a closed client show up as a short send instead of raising SIGPIPE; a short
  // send ends the client loop.
  return send(client, response.data(), response.size(), MSG_NOSIGNAL) ==
         static_cast<ssize_t>(response.size());
}

char EtherDreamEmulator::Execute(std::uint8_t command, const std::vector<std::uint8_t>& payload) {
  using Playback = EtherDreamPlayback;
  // Both states are read before the switch, so each command is judged on the state as it was
  // before that command ran.
  const auto playback = static_cast<Playback>(status_.playbackState);
  const bool stopped =
      status_.lightEngineState == static_cast<std::uint8_t>(EtherDreamLightEngine::kEmergencyStop);
  switch (command) {
    case '?':
      return 'a';
    case 'p':
      if (stopped || playback != Playback::kIdle)
        return 'I';
      status_.playbackState = static_cast<std::uint8_t>(Playback::kPrepared);
      status_.playbackFlags = 0;
      return 'a';
    case 'b': {
      const std::uint32_t rate = U32(payload.data() + 2);
      if (stopped)
        return '!';
      // Playback can start only after prepare, with at least one point buffered and a rate no
      // higher than kEtherDreamMaxPointRate.
      if (playback != Playback::kPrepared || fullness_ < 1 || rate > kEtherDreamMaxPointRate)
        return 'I';
      status_.playbackState = static_cast<std::uint8_t>(Playback::kPlaying);
      status_.pointRate = rate;
      // Draining starts from now, so the time spent waiting in the prepared state never counts as
      // scanned points.
      drainedAt_ = Clock::now();
      return 'a';
    }
    case 'q':
      if (stopped)
        return '!';
      if (playback == Playback::kIdle)
        return 'I';
      queuedRates_.push_back(U32(payload.data()));
      return 'a';
    case 'd': {
      const std::size_t count = U16(payload.data());
      if (stopped)
        return '!';
      if (playback == Playback::kIdle)
        return 'I';
      // A data command that would overflow kCapacity is refused as a whole with 'F'; none of its
      // points are kept.
      if (fullness_ + static_cast<double>(count) > kCapacity)
        return 'F';
      for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = payload.data() + 2 + i * kEtherDreamPointBytes;
        const Point point{U16(p),
                          static_cast<std::int16_t>(U16(p + 2)),
                          static_cast<std::int16_t>(U16(p + 4)),
                          U16(p + 6),
                          U16(p + 8),
                          U16(p + 10)};
        if ((point.control & kEtherDreamTakeRate) != 0 && !queuedRates_.empty()) {
          // Records which point took which rate, using that point's index in points_.
          ratesTaken_.push_back({queuedRates_.front(), points_.size()});
          status_.pointRate = queuedRates_.front();  // from here on, as the point is received
          queuedRates_.pop_front();
        }
        points_.push_back(point);
      }
      fullness_ += static_cast<double>(count);
      status_.bufferFullness = static_cast<std::uint16_t>(fullness_);
      return 'a';
    }
    case 's':
      status_.playbackState = static_cast<std::uint8_t>(Playback::kIdle);
      fullness_ = 0;
      status_.bufferFullness = 0;
      queuedRates_.clear();
      return 'a';
    case 'c':
      status_.lightEngineState = static_cast<std::uint8_t>(EtherDreamLightEngine::kReady);
      status_.playbackFlags &= static_cast<std::uint16_t>(~kEtherDreamEmergencyStopFlag);
      return 'a';
    default:  // 0x00 or 0xFF
      EmergencyStop();
      return 'a';
  }
}

void EtherDreamEmulator::Drain() {
  const auto now = Clock::now();
  if (status_.playbackState == static_cast<std::uint8_t>(EtherDreamPlayback::kPlaying)) {
    const double scanned = std::chrono::duration<double>(now - drainedAt_).count() *
                           static_cast<double>(status_.pointRate);
    // For example, 0.01 seconds at 30000 points per second scans 300 points: with 200 buffered
    // that is an underflow, and with 500 buffered 200 are left.
    if (scanned >= fullness_) {
      // Sticky: stays true after playback restarts, so a test can find out about any underflow
      // that happened.
      underflowed_ = true;
      status_.playbackState = static_cast<std::uint8_t>(EtherDreamPlayback::kIdle);
      status_.playbackFlags |= kEtherDreamUnderflowFlag;
      status_.pointCount += static_cast<std::uint32_t>(fullness_);
      fullness_ = 0;
    } else {
      fullness_ -= scanned;
      status_.pointCount += static_cast<std::uint32_t>(scanned);
    }
    status_.bufferFullness = static_cast<std::uint16_t>(fullness_);
  }
  // Updated even when not playing, so idle time is never drained later.
  drainedAt_ = now;
}

void EtherDreamEmulator::EmergencyStop() {
  status_.lightEngineState = static_cast<std::uint8_t>(EtherDreamLightEngine::kEmergencyStop);
  // Emptying the buffer and the queued rates means a later prepare and begin must start over with
  // new data.
  status_.playbackState = static_cast<std::uint8_t>(EtherDreamPlayback::kIdle);
  status_.playbackFlags |= kEtherDreamEmergencyStopFlag;
  fullness_ = 0;
  status_.bufferFullness = 0;
  queuedRates_.clear();
}

std::vector<EtherDreamEmulator::Command> EtherDreamEmulator::Commands() const {
  const std::lock_guard lock(mutex_);
  return commands_;
}

std::vector<EtherDreamEmulator::Point> EtherDreamEmulator::Points() const {
  const std::lock_guard lock(mutex_);
  return points_;
}

std::vector<EtherDreamEmulator::RateTaken> EtherDreamEmulator::RatesTaken() const {
  const std::lock_guard lock(mutex_);
  return ratesTaken_;
}

// Not const because it drains first, so the reported fullness and point count include time passed
// since the last command.
EtherDreamStatus EtherDreamEmulator::Status() {
  const std::lock_guard lock(mutex_);
  Drain();
  return status_;
}

bool EtherDreamEmulator::Underflowed() const {
  const std::lock_guard lock(mutex_);
  return underflowed_;
}

void EtherDreamEmulator::PressEmergencyStop() {
  const std::lock_guard lock(mutex_);
  // Drained first, so points scanned up to the press are still counted.
  Drain();
  EmergencyStop();
}

void EtherDreamEmulator::RunEmpty() {
  const std::lock_guard lock(mutex_);
  // Forces the underflow state without setting underflowed_ and without adding to the point count.
  status_.playbackState = static_cast<std::uint8_t>(EtherDreamPlayback::kIdle);
  status_.playbackFlags |= kEtherDreamUnderflowFlag;
  fullness_ = 0;
  status_.bufferFullness = 0;
}

void EtherDreamEmulator::ReleaseEmergencyStop() {
  const std::lock_guard lock(mutex_);
  // Clears only the emergency stop; playback stays idle until the client prepares and begins
  // again.
  status_.lightEngineState = static_cast<std::uint8_t>(EtherDreamLightEngine::kReady);
  status_.playbackFlags &= static_cast<std::uint16_t>(~kEtherDreamEmergencyStopFlag);
}

}  // namespace ravix::testing
