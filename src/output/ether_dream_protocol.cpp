/*
 * Converts Ether Dream messages between structs and their little-endian wire bytes. The parsers
 * accept only an exact message size and then read fields in order through a cursor, while the
 * encoders and command builders append fields to a byte vector. The status block is shared: a
 * response puts two bytes ahead of it and a broadcast puts it after the controller's own fields,
 * so one ReadStatus and one EncodeEtherDreamStatus serve all three messages. Encoding a status or
 * a broadcast gives bytes that the matching parser accepts again.
 */
#include "output/ether_dream_protocol.hpp"

#include <algorithm>

namespace ravix {
namespace {

// Little-endian fields read in order; the caller has checked the size.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  // There is no bounds check here. Each read advances the cursor, so only the callers' size checks
  // keep reads inside the span.
  std::uint8_t U8() { return bytes_[at_++]; }
  std::uint16_t U16() {
    const auto low = U8();
    // The low byte is read into its own variable first, so the two reads happen in wire order:
    // bytes 34 12 give 0x1234.
    return static_cast<std::uint16_t>(low | U8() << 8);
  }
  std::uint32_t U32() {
    const std::uint32_t low = U16();
    // This follows the same order one level up, with the first 16 bits as the low half. Bytes 30
    // 75 00 00 give 0x7530, which is 30000.
    return low | static_cast<std::uint32_t>(U16()) << 16;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
  PutU16(out, static_cast<std::uint16_t>(value >> 16));
}

// Reads 4 single bytes, 4 16-bit fields and 2 32-bit fields, 20 bytes in all, which is
// kEtherDreamStatusBytes.
EtherDreamStatus ReadStatus(Reader& in) {
  EtherDreamStatus s;
  s.protocol = in.U8();
  s.lightEngineState = in.U8();
  s.playbackState = in.U8();
  s.source = in.U8();
  s.lightEngineFlags = in.U16();
  s.playbackFlags = in.U16();
  s.sourceFlags = in.U16();
  s.bufferFullness = in.U16();
  s.pointRate = in.U32();
  s.pointCount = in.U32();
  return s;
}

}  // namespace

std::optional<EtherDreamStatus> ParseEtherDreamStatus(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kEtherDreamStatusBytes)
    return std::nullopt;
  Reader in(bytes);
  return ReadStatus(in);
}

std::optional<EtherDreamResponse> ParseEtherDreamResponse(std::span<const std::uint8_t> bytes) {
  // The result byte and the command byte plus the 20-byte status make the 22 bytes checked here.
  if (bytes.size() != kEtherDreamResponseBytes)
    return std::nullopt;
  Reader in(bytes);
  EtherDreamResponse r;
  r.result = static_cast<char>(in.U8());
  r.command = in.U8();
  r.status = ReadStatus(in);
  return r;
}

std::optional<EtherDreamBroadcast> ParseEtherDreamBroadcast(std::span<const std::uint8_t> bytes) {
  // The message holds 6 MAC bytes, three 16-bit fields, a 32-bit rate and the status: 6 + 6 + 4 +
  // 20 = 36.
  if (bytes.size() != kEtherDreamBroadcastBytes)
    return std::nullopt;
  Reader in(bytes);
  EtherDreamBroadcast b;
  for (auto& byte : b.mac)
    byte = in.U8();
  b.hardwareRevision = in.U16();
  b.softwareRevision = in.U16();
  b.bufferCapacity = in.U16();
  b.maxPointRate = in.U32();
  b.status = ReadStatus(in);
  return b;
}

std::vector<std::uint8_t> EncodeEtherDreamStatus(const EtherDreamStatus& s) {
  std::vector<std::uint8_t> out = {s.protocol, s.lightEngineState, s.playbackState, s.source};
  PutU16(out, s.lightEngineFlags);
  PutU16(out, s.playbackFlags);
  PutU16(out, s.sourceFlags);
  PutU16(out, s.bufferFullness);
  PutU32(out, s.pointRate);
  PutU32(out, s.pointCount);
  return out;
}

std::vector<std::uint8_t> EncodeEtherDreamBroadcast(const EtherDreamBroadcast& b) {
  std::vector<std::uint8_t> out(b.mac.begin(), b.mac.end());
  PutU16(out, b.hardwareRevision);
  PutU16(out, b.softwareRevision);
  PutU16(out, b.bufferCapacity);
  PutU32(out, b.maxPointRate);
  const auto status = EncodeEtherDreamStatus(b.status);
  out.insert(out.end(), status.begin(), status.end());
  return out;
}

std::vector<std::uint8_t> EtherDreamCommand(char command) {
  return {static_cast<std::uint8_t>(command)};
}

std::vector<std::uint8_t> EtherDreamBegin(std::uint32_t pointRate) {
  // The command is 7 bytes: the letter, a 16-bit zero and the 32-bit rate. A rate of 30000 gives
  // 62 00 00 30 75 00 00.
  std::vector<std::uint8_t> out = {'b'};
  PutU16(out, 0);  // low water mark, unused
  PutU32(out, pointRate);
  return out;
}

std::vector<std::uint8_t> EtherDreamQueueRate(std::uint32_t pointRate) {
  // The command is 5 bytes: 'q' followed by the little-endian rate.
  std::vector<std::uint8_t> out = {'q'};
  PutU32(out, pointRate);
  return out;
}

std::vector<std::uint8_t> EtherDreamData(std::span<const EtherDreamPoint> points) {
  std::vector<std::uint8_t> out = {'d'};
  // The letter and the 16-bit count take 3 bytes and each point takes 18, so the pushes below stay
  // within the reserved capacity.
  out.reserve(3 + points.size() * kEtherDreamPointBytes);
  PutU16(out, static_cast<std::uint16_t>(points.size()));
  for (const EtherDreamPoint& p : points) {
    PutU16(out, p.control);
    // Coordinates pass through int16 so that a negative one is sent in two's complement: -1
    // becomes FF FF.
    PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(p.point.x)));
    PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(p.point.y)));
    PutU16(out, p.point.red);
    PutU16(out, p.point.green);
    PutU16(out, p.point.blue);
    // Intensity follows the brightest colour; the user channels stay 0.
    PutU16(out, std::max({p.point.red, p.point.green, p.point.blue}));
    PutU16(out, 0);
    PutU16(out, 0);
  }
  return out;
}

}  // namespace ravix
