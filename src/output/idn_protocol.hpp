#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "output/controller_point.hpp"

namespace ravix {

inline constexpr std::uint16_t kIdnPort = 7255;
// No datagram of a stream is longer.
inline constexpr std::size_t kIdnMaxDatagramBytes = 1454;

// Hello header commands.
inline constexpr std::uint8_t kIdnScanRequest = 0x10;
inline constexpr std::uint8_t kIdnScanReply = 0x11;
inline constexpr std::uint8_t kIdnChannelMessage = 0x40;
inline constexpr std::uint8_t kIdnChannelClose = 0x44;

// Channel message content id: the flags and chunk types.
inline constexpr std::uint16_t kIdnChannelMessageFlag = 0x8000;
// With chunk types below 0xC0, a channel configuration follows the header;
// with a following fragment, it is the frame's last.
inline constexpr std::uint16_t kIdnConfigurationOrLastFlag = 0x4000;
inline constexpr std::uint8_t kIdnVoidChunk = 0x00;
inline constexpr std::uint8_t kIdnFrameChunk = 0x02;
inline constexpr std::uint8_t kIdnFirstFragment = 0x03;
inline constexpr std::uint8_t kIdnFollowingFragment = 0xC0;

// Channel configuration flags.
inline constexpr std::uint8_t kIdnRoutingFlag = 0x01;
inline constexpr std::uint8_t kIdnCloseFlag = 0x02;
inline constexpr std::uint8_t kIdnDiscreteGraphicMode = 0x02;

// The sample layout every stream announces: X and Y 16-bit, then red, green
// and blue 8-bit; the last tag fills the word.
inline constexpr std::uint16_t kIdnSampleTags[] = {0x4200, 0x4010, 0x4210, 0x4010,
                                                   0x527E, 0x5214, 0x51CC, 0x0000};
inline constexpr std::size_t kIdnSampleBytes = 7;

// What each message of a stream carries besides its content.
struct IdnStamp {
  std::uint16_t sequence = 0;   // of the next datagram; each one built counts it on
  std::uint32_t timestamp = 0;  // microseconds
};

using IdnDatagram = std::vector<std::uint8_t>;

// A frame's samples, to be scanned in `durationMicroseconds`, in datagrams of
// at most kIdnMaxDatagramBytes: one frame chunk when it fits, else a first
// fragment and following ones. With `withConfiguration` the first carries the
// channel configuration. Coordinates are clamped to 16 bits and each colour
// keeps its high byte.
std::vector<IdnDatagram> IdnFrameDatagrams(std::span<const ControllerPoint> points,
                                           std::uint32_t durationMicroseconds,
                                           bool withConfiguration, IdnStamp& stamp);
// The channel configuration alone: keeps the channel open between frames.
IdnDatagram IdnKeepaliveDatagram(IdnStamp& stamp);
// Closes the channel.
IdnDatagram IdnCloseDatagram(IdnStamp& stamp);

// Asks every unit that gets it for a scan reply; sent by broadcast.
IdnDatagram IdnScanRequestDatagram(std::uint16_t sequence);

// A unit's answer to a scan request.
struct IdnScanReply {
  std::uint8_t status = 0;  // 0x80 malfunction, 0x40 offline, 0x20 excluded, 0x10 occupied,
                            // 0x01 real-time capable
  std::vector<std::uint8_t> unitId;
  std::string hostName;
  friend bool operator==(const IdnScanReply&, const IdnScanReply&) = default;
};

// Empty unless the datagram is a whole scan reply with a unit id of at most
// 15 bytes and a printable host name.
std::optional<IdnScanReply> ParseIdnScanReply(std::span<const std::uint8_t> datagram);

// What a scan reply's status says keeps the unit from taking a stream, e.g.
// "offline" or "malfunction, occupied by another client"; empty when nothing does.
std::string IdnStatusProblems(std::uint8_t status);

// The status bit of a unit that streams from a client: while Ravix streams to
// it, that client may be Ravix itself.
inline constexpr std::uint8_t kIdnStatusOccupied = 0x10;

}  // namespace ravix
