/*
 * Sends Ether Dream commands over a TCP stream and reads back fixed-size responses. Each response
 * updates the stored status and the time it arrived, and EstimatedFullness builds on both.
 */
#include "output/ether_dream_link.hpp"

#include <algorithm>
#include <array>

namespace ravix {
namespace {

constexpr std::chrono::milliseconds kAnswerTimeout{1000};

}  // namespace

std::optional<EtherDreamResponse> EtherDreamLink::ReadResponse() {
  std::array<std::uint8_t, kEtherDreamResponseBytes> bytes{};
  if (!stream_.Receive(bytes, kAnswerTimeout))
    return std::nullopt;
  const auto response = ParseEtherDreamResponse(bytes);
  if (!response)
    return std::nullopt;
  status_ = response->status;
  statusTime_ = std::chrono::steady_clock::now();
  return response;
}

bool EtherDreamLink::ReadGreeting() {
  return ReadResponse().has_value();
}

std::optional<EtherDreamResponse> EtherDreamLink::Command(std::span<const std::uint8_t> command) {
  if (command.empty() || !stream_.Send(command, kAnswerTimeout))
    return std::nullopt;
  auto response = ReadResponse();
  // A response names the command byte it answers. A mismatch means later responses cannot be
  // paired with their commands, so the stream is given up.
  if (response && response->command != command[0]) {
    stream_.Close();  // out of step with the controller
    return std::nullopt;
  }
  return response;
}

std::uint32_t EtherDreamLink::EstimatedFullness() const {
  if (status_.playbackState != static_cast<std::uint8_t>(EtherDreamPlayback::kPlaying))
    return status_.bufferFullness;
  // While playing, the buffer drains at pointRate since the last status. Example: fullness 1000 at
  // 20000 points per second, read 25 ms later, estimates 500; the result is floored at 0.
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - statusTime_;
  const double scanned = elapsed.count() * status_.pointRate;
  return static_cast<std::uint32_t>(std::max(0.0, status_.bufferFullness - scanned));
}

}  // namespace ravix
