/*
 * Checks the IDN message builders and the scan-reply parser byte for byte. The first test compares
 * each builder with hand-joined bytes and follows one IdnStamp's sequence through three messages;
 * the second splits frames of many sizes with IdnFrameDatagrams and reassembles them with
 * IdnStreamReader; the third builds a scan reply by hand and rejects copies with one byte altered
 * or cut.
 */
#include "output/idn_protocol.hpp"

#include <gtest/gtest.h>

#include "support/idn_receiver.hpp"

namespace ravix {
namespace {

using testing::IdnSample;
using testing::IdnStreamReader;
using Bytes = std::vector<std::uint8_t>;

// The same bytes appear in the frame, keepalive and close datagrams below.
const Bytes kTags = {0x42, 0x00, 0x40, 0x10, 0x42, 0x10, 0x40, 0x10,
                     0x52, 0x7E, 0x52, 0x14, 0x51, 0xCC, 0x00, 0x00};

// Concatenates the parts in order; an empty list gives an empty vector.
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(IdnProtocol, MessagesOnTheWire) {
  IdnStamp stamp{7, 0x01020304};
  // Range edges: -32768 and 32767 go out as 0x8000 and 0x7FFF, and the colour values keep only
  // their high byte, so 65535, 0 and 257 give 0xFF, 0x00 and 0x01.
  const ControllerPoint point{-32768, 32767, 65535, 0, 257};
  EXPECT_EQ(IdnFrameDatagrams({&point, 1}, 33, true, stamp),
            std::vector<Bytes>{Join({{0x40, 0, 0, 7},                  // hello, sequence 7
                                     {0, 39, 0xC0, 0x02, 1, 2, 3, 4},  // whole frame, configured
                                     {4, 0x01, 0, 0x02},               // routed, discrete graphics
                                     kTags,
                                     {0, 0, 0, 33},  // chunk flags, duration
                                     {0x80, 0x00, 0x7F, 0xFF, 0xFF, 0x00, 0x01}})});
  EXPECT_EQ(IdnKeepaliveDatagram(stamp),
            Join({{0x40, 0, 0, 8}, {0, 28, 0xC0, 0x00, 1, 2, 3, 4}, {4, 0x01, 0, 0x02}, kTags}));
  EXPECT_EQ(IdnCloseDatagram(stamp),
            Join({{0x44, 0, 0, 9}, {0, 28, 0xC0, 0x00, 1, 2, 3, 4}, {4, 0x02, 0, 0x02}, kTags}));
  // Three messages were built from the stamp, taking 7, 8 and 9 in turn.
  EXPECT_EQ(stamp.sequence, 10);
  EXPECT_EQ(IdnScanRequestDatagram(0x1234), (Bytes{0x10, 0, 0x12, 0x34}));
}

TEST(IdnProtocol, FramesOfAnySizeReassembleFromDatagramsWithinTheLimit) {
  struct Case {
    std::size_t points;
    bool withConfiguration;
    std::size_t datagrams;
  };
  // With configuration at most 202 points fit one datagram, without it 205; larger frames spill
  // into more datagrams.
  for (const Case c :
       {Case{1, true, 1}, Case{202, true, 1}, Case{203, true, 2}, Case{205, false, 1},
        Case{206, false, 2}, Case{409, true, 3}, Case{1000, false, 5}}) {
    std::vector<ControllerPoint> points;
    std::vector<IdnSample> expected;
    for (std::size_t i = 0; i < c.points; ++i) {
      // Walks X across the signed 16-bit range in steps of 61; Y = -v - 1 mirrors it and stays in
      // range, e.g. v = -32768 gives 32767.
      const auto v = static_cast<std::int32_t>(i * 61 % 65536) - 32768;
      const auto colour = static_cast<std::uint16_t>(i * 257 % 65536);
      points.push_back({v, -v - 1, colour, static_cast<std::uint16_t>(65535 - colour), 0});
      expected.push_back({static_cast<std::int16_t>(v), static_cast<std::int16_t>(-v - 1),
                          static_cast<std::uint8_t>(colour >> 8),
                          static_cast<std::uint8_t>((65535 - colour) >> 8), 0});
    }
    // The sequence runs over its end.
    IdnStamp stamp{65534, 1234};
    IdnStreamReader reader;
    // Without configuration the reader is first fed a keepalive, which also moves the stamp's
    // sequence on before the frame.
    if (!c.withConfiguration)
      reader.Read(IdnKeepaliveDatagram(stamp));
    const auto datagrams = IdnFrameDatagrams(points, 5000, c.withConfiguration, stamp);
    EXPECT_EQ(datagrams.size(), c.datagrams) << c.points;
    for (const Bytes& datagram : datagrams)
      reader.Read(datagram);
    EXPECT_EQ(reader.problems(), std::vector<std::string>{}) << c.points;
    ASSERT_EQ(reader.frames().size(), 1u) << c.points;
    EXPECT_EQ(reader.frames()[0].samples, expected) << c.points;
    EXPECT_EQ(reader.frames()[0].timestamp, 1234u);
    EXPECT_EQ(reader.frames()[0].duration, 5000u);
  }
}

TEST(IdnProtocol, ScanRepliesAreReadWholeOrRejected) {
  // Hello, size 40, version, status, reserved, unit id (length first), host name.
  Bytes reply = {0x11, 0, 0, 1, 40, 0x10, 0x01, 0, 7, 0x01, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6};
  // Zero-fills up to byte 24, where the host name starts.
  reply.resize(4 + 20);
  const std::string name = "Projector-1";
  reply.insert(reply.end(), name.begin(), name.end());
  // Pads to the full 44 bytes; the zero fill ends the name.
  reply.resize(4 + 40);
  const auto parsed = ParseIdnScanReply(reply);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, (IdnScanReply{0x01, {0x01, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}, name}));

  Bytes unterminated = reply;
  // A name filling all 20 bytes with no terminator is still read whole.
  std::fill(unterminated.begin() + 24, unterminated.end(), 'n');
  EXPECT_EQ(ParseIdnScanReply(unterminated)->hostName, std::string(20, 'n'));

  const auto changed = [&](std::size_t at, std::uint8_t value) {
    Bytes bytes = reply;
    bytes[at] = value;
    return bytes;
  };
  // Rejected: one byte short, another first byte, size 39 or 41, id length 16, and a newline in
  // the name.
  for (const Bytes& bad : {Bytes(reply.begin(), reply.end() - 1), changed(0, 0x13), changed(4, 39),
                           changed(4, 41), changed(8, 16), changed(25, '\n')})
    EXPECT_FALSE(ParseIdnScanReply(bad));
}

}  // namespace
}  // namespace ravix
