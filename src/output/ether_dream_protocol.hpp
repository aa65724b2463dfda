#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "output/controller_point.hpp"

namespace ravix {

inline constexpr std::uint16_t kEtherDreamPort = 7765;
// Controllers broadcast their presence to this UDP port.
inline constexpr std::uint16_t kEtherDreamBroadcastPort = 7654;
inline constexpr std::size_t kEtherDreamStatusBytes = 20;
inline constexpr std::size_t kEtherDreamResponseBytes = 22;
inline constexpr std::size_t kEtherDreamBroadcastBytes = 36;
inline constexpr std::size_t kEtherDreamPointBytes = 18;
// Rates above this are refused by the controller.
inline constexpr std::uint32_t kEtherDreamMaxPointRate = 100000;

enum class EtherDreamLightEngine : std::uint8_t { kReady, kWarmUp, kCoolDown, kEmergencyStop };
enum class EtherDreamPlayback : std::uint8_t { kIdle, kPrepared, kPlaying };

inline constexpr std::uint16_t kEtherDreamUnderflowFlag = 0x02;
inline constexpr std::uint16_t kEtherDreamEmergencyStopFlag = 0x04;
// A point's control bit that takes the next queued rate.
inline constexpr std::uint16_t kEtherDreamTakeRate = 0x8000;

struct EtherDreamStatus {
  std::uint8_t protocol = 0;
  std::uint8_t lightEngineState = 0;
  std::uint8_t playbackState = 0;
  std::uint8_t source = 0;
  std::uint16_t lightEngineFlags = 0;
  std::uint16_t playbackFlags = 0;
  std::uint16_t sourceFlags = 0;
  std::uint16_t bufferFullness = 0;
  std::uint32_t pointRate = 0;
  std::uint32_t pointCount = 0;
  friend bool operator==(const EtherDreamStatus&, const EtherDreamStatus&) = default;
};

// The answer to every command.
struct EtherDreamResponse {
  char result = 0;  // 'a' acknowledged, 'F' buffer full, 'I' invalid, '!' stop condition
  std::uint8_t command = 0;
  EtherDreamStatus status;
};

// What a controller announces about once a second.
struct EtherDreamBroadcast {
  std::array<std::uint8_t, 6> mac{};
  std::uint16_t hardwareRevision = 0;
  std::uint16_t softwareRevision = 0;
  std::uint16_t bufferCapacity = 0;
  std::uint32_t maxPointRate = 0;
  EtherDreamStatus status;
};

// Empty unless the bytes have exactly the message's size.
std::optional<EtherDreamStatus> ParseEtherDreamStatus(std::span<const std::uint8_t> bytes);
std::optional<EtherDreamResponse> ParseEtherDreamResponse(std::span<const std::uint8_t> bytes);
std::optional<EtherDreamBroadcast> ParseEtherDreamBroadcast(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> EncodeEtherDreamStatus(const EtherDreamStatus& status);
std::vector<std::uint8_t> EncodeEtherDreamBroadcast(const EtherDreamBroadcast& broadcast);

// Commands as they go on the wire.
std::vector<std::uint8_t> EtherDreamCommand(char command);  // 'p', 's', '?', 'c'
std::vector<std::uint8_t> EtherDreamBegin(std::uint32_t pointRate);
std::vector<std::uint8_t> EtherDreamQueueRate(std::uint32_t pointRate);
// A point's place in a data command: the point and its control field.
struct EtherDreamPoint {
  ControllerPoint point;
  std::uint16_t control = 0;
};
std::vector<std::uint8_t> EtherDreamData(std::span<const EtherDreamPoint> points);

}  // namespace ravix
