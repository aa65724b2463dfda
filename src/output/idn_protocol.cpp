/*
 * Builds the IDN datagrams of a laser stream and reads the replies to a unit scan. Each channel
 * message starts in Begin, which writes the hello header and a message header with a zero size and
 * advances the caller's IdnStamp sequence. Content is then appended, and Finish fills in the size.
 * Because every stream datagram takes the same stamp, sequence numbers run on across frames,
 * keepalives and the close.
 */
#include "output/idn_protocol.hpp"

#include <algorithm>
#include <iterator>

namespace ravix {
namespace {

constexpr std::size_t kHelloBytes = 4;
constexpr std::size_t kMessageHeaderBytes = 8;
// Four bytes come ahead of the tags, then two bytes per tag: 4 + 16 = 20 for the eight tags.
constexpr std::size_t kConfigurationBytes = 4 + sizeof kIdnSampleTags;
constexpr std::size_t kChunkHeaderBytes = 4;
constexpr std::uint8_t kChannelId = 0;
constexpr std::uint8_t kServiceId = 0;  // the unit's default service
// The duration goes out in three bytes, so 0xFFFFFF microseconds is the most it can say.
constexpr std::uint32_t kLongestDuration = 0xFFFFFF;

// A scan reply after its hello header: size, protocol version, status,
// reserved, unit id (its length first), host name.
constexpr std::size_t kScanReplyBytes = 40;
// These are offsets into the reply after the hello header. The unit id's length byte takes the
// first of the field's 16 bytes, and the host name ends at 40, the minimum reply size.
constexpr std::size_t kUnitIdAt = 4;
constexpr std::size_t kUnitIdBytes = 16;
constexpr std::size_t kHostNameAt = kUnitIdAt + kUnitIdBytes;
constexpr std::size_t kHostNameBytes = 20;

// Multi-byte fields are big-endian: 0x1234 goes out as 0x12, 0x34.
void PutU16(IdnDatagram& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

void PutU24(IdnDatagram& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 16));
  PutU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
}

void PutU32(IdnDatagram& out, std::uint32_t value) {
  PutU16(out, static_cast<std::uint16_t>(value >> 16));
  PutU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
}

// Out-of-range values saturate instead of wrapping: 40000 becomes 32767 and -40000 becomes -32768.
std::int16_t Coordinate(std::int32_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32768, 32767));
}

// The hello header and a channel message header whose total size Finish fills in.
IdnDatagram Begin(std::uint8_t command, std::uint16_t contentFlags, std::uint8_t chunkType,
                  IdnStamp& stamp) {
  IdnDatagram out;
  out.reserve(kIdnMaxDatagramBytes);
  out.push_back(command);
  out.push_back(0);  // client group 0
  // The current sequence is sent and the stamp's sequence is advanced, wrapping from 65535 to 0.
  PutU16(out, stamp.sequence++);
  PutU16(out, 0);
  PutU16(out, static_cast<std::uint16_t>(kIdnChannelMessageFlag | contentFlags | kChannelId << 8 |
                                         chunkType));
  PutU32(out, stamp.timestamp);
  return out;
}

IdnDatagram Finish(IdnDatagram out) {
  // The size covers the message header and the content but not the hello header, so a 32-byte
  // keepalive gets 28.
  const auto total = static_cast<std::uint16_t>(out.size() - kHelloBytes);
  out[kHelloBytes] = static_cast<std::uint8_t>(total >> 8);
  out[kHelloBytes + 1] = static_cast<std::uint8_t>(total & 0xFF);
  return out;
}

void PutConfiguration(IdnDatagram& out, std::uint8_t flags) {
  out.push_back(static_cast<std::uint8_t>(std::size(kIdnSampleTags) / 2));
  out.push_back(flags);
  out.push_back(kServiceId);
  out.push_back(kIdnDiscreteGraphicMode);
  for (const std::uint16_t tag : kIdnSampleTags)
    PutU16(out, tag);
}

void PutSamples(IdnDatagram& out, std::span<const ControllerPoint> points) {
  for (const ControllerPoint& p : points) {
    PutU16(out, static_cast<std::uint16_t>(Coordinate(p.x)));
    PutU16(out, static_cast<std::uint16_t>(Coordinate(p.y)));
    // Only each colour's high byte is sent, so red 0x12AB becomes 0x12, making seven bytes per
    // point.
    out.push_back(static_cast<std::uint8_t>(p.red >> 8));
    out.push_back(static_cast<std::uint8_t>(p.green >> 8));
    out.push_back(static_cast<std::uint8_t>(p.blue >> 8));
  }
}

// A message with the configuration and no samples.
IdnDatagram ConfigurationOnly(std::uint8_t command, std::uint8_t flags, IdnStamp& stamp) {
  IdnDatagram out = Begin(command, kIdnConfigurationOrLastFlag, kIdnVoidChunk, stamp);
  PutConfiguration(out, flags);
  return Finish(std::move(out));
}

}  // namespace

std::vector<IdnDatagram> IdnFrameDatagrams(std::span<const ControllerPoint> points,
                                           std::uint32_t durationMicroseconds,
                                           bool withConfiguration, IdnStamp& stamp) {
  constexpr std::size_t kRoom = kIdnMaxDatagramBytes - kHelloBytes - kMessageHeaderBytes;
  // After the headers there are 1442 bytes. Less 20 for the configuration and 4 for the chunk
  // header, that leaves room for 202 points with configuration or 205 without. Following fragments
  // hold 1442 / 7 = 206 points.
  const std::size_t firstRoom =
      (kRoom - (withConfiguration ? kConfigurationBytes : 0) - kChunkHeaderBytes) / kIdnSampleBytes;
  const std::size_t followingRoom = kRoom / kIdnSampleBytes;

  std::vector<IdnDatagram> datagrams;
  // For example, 500 points with configuration go out as 202, 206 and 92 points. An empty span
  // still yields one frame chunk with no samples.
  std::size_t at = std::min(points.size(), firstRoom);
  IdnDatagram first = Begin(kIdnChannelMessage, withConfiguration ? kIdnConfigurationOrLastFlag : 0,
                            at == points.size() ? kIdnFrameChunk : kIdnFirstFragment, stamp);
  if (withConfiguration)
    PutConfiguration(first, kIdnRoutingFlag);
  first.push_back(0);  // chunk flags: scan the frame until the next one
  PutU24(first, std::min(durationMicroseconds, kLongestDuration));
  PutSamples(first, points.first(at));
  datagrams.push_back(Finish(std::move(first)));
  while (at < points.size()) {
    const std::size_t count = std::min(followingRoom, points.size() - at);
    // Only the last following fragment carries the flag that ends the frame.
    const bool last = at + count == points.size();
    IdnDatagram next = Begin(kIdnChannelMessage, last ? kIdnConfigurationOrLastFlag : 0,
                             kIdnFollowingFragment, stamp);
    PutSamples(next, points.subspan(at, count));
    datagrams.push_back(Finish(std::move(next)));
    at += count;
  }
  return datagrams;
}

IdnDatagram IdnKeepaliveDatagram(IdnStamp& stamp) {
  return ConfigurationOnly(kIdnChannelMessage, kIdnRoutingFlag, stamp);
}

IdnDatagram IdnCloseDatagram(IdnStamp& stamp) {
  return ConfigurationOnly(kIdnChannelClose, kIdnCloseFlag, stamp);
}

IdnDatagram IdnScanRequestDatagram(std::uint16_t sequence) {
  IdnDatagram out = {kIdnScanRequest, 0};  // client group 0
  PutU16(out, sequence);
  return out;
}

std::optional<IdnScanReply> ParseIdnScanReply(std::span<const std::uint8_t> datagram) {
  if (datagram.size() < kHelloBytes + kScanReplyBytes || datagram[0] != kIdnScanReply)
    return std::nullopt;
  const auto reply = datagram.subspan(kHelloBytes);
  // reply[0] is the reply's own size: it must cover the fixed layout and must not run past the
  // received bytes.
  if (reply[0] < kScanReplyBytes || reply[0] > reply.size())
    return std::nullopt;
  const std::size_t idLength = reply[kUnitIdAt];
  if (idLength >= kUnitIdBytes)
    return std::nullopt;
  IdnScanReply parsed;
  parsed.status = reply[2];
  const auto id = reply.subspan(kUnitIdAt + 1, idLength);
  parsed.unitId.assign(id.begin(), id.end());
  const auto name = reply.subspan(kHostNameAt, kHostNameBytes);
  // The name ends at its first zero byte, or fills all 20 bytes if it has none. Any byte outside
  // 0x20 to 0x7E rejects the whole reply.
  const auto end = std::find(name.begin(), name.end(), 0);
  if (std::any_of(name.begin(), end, [](std::uint8_t c) { return c < 0x20 || c > 0x7E; }))
    return std::nullopt;
  parsed.hostName.assign(name.begin(), end);
  return parsed;
}

std::string IdnStatusProblems(std::uint8_t status) {
  static constexpr struct {
    std::uint8_t flag;
    const char* problem;
  } kProblems[] = {{0x80, "malfunction"},
                   {0x40, "offline"},
                   {0x20, "excluded"},
                   {kIdnStatusOccupied, "occupied by another client"}};
  std::string problems;
  // Problems follow the table's order, and unlisted bits such as 0x01 add nothing. For example,
  // 0x91 gives "malfunction, occupied by another client".
  for (const auto& [flag, problem] : kProblems) {
    if ((status & flag) == 0)
      continue;
    if (!problems.empty())
      problems += ", ";
    problems += problem;
  }
  return problems;
}

}  // namespace ravix
