/*
 * Tests the EtherDream byte formats: parsers that accept only exact sizes, little-endian status,
 * response and broadcast layouts, and the begin, queue-rate and data commands as sent.
 */
#include "output/ether_dream_protocol.hpp"

#include <gtest/gtest.h>

namespace ravix {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(EtherDreamProtocol, MessagesOfAnyOtherSizeAreRejected) {
  // A status is 20 bytes, a response 22 and a broadcast 36, so 19, 21, 23, 35 and 37 each miss one
  // of them by one byte.
  for (std::size_t size : {0, 1, 19, 21, 23, 35, 37, 300}) {
    const Bytes bytes(size, 0xFF);
    EXPECT_FALSE(ParseEtherDreamStatus(bytes)) << size;
    EXPECT_FALSE(ParseEtherDreamResponse(bytes)) << size;
    EXPECT_FALSE(ParseEtherDreamBroadcast(bytes)) << size;
  }
}

TEST(EtherDreamProtocol, ResponsesAndBroadcastsReadLittleEndian) {
  // Each multi-byte field is written low byte first: 0x0102 goes out as 2, 1, 1799 as 0x07, 0x07,
  // and 100000 as 0xA0, 0x86, 1, 0.
  const EtherDreamStatus status{1, 3, 2, 0, 0x0102, 0x0004, 0x0506, 1799, 100000, 0x01020304};
  const Bytes statusBytes = EncodeEtherDreamStatus(status);
  EXPECT_EQ(statusBytes,
            (Bytes{1, 3, 2, 0, 2, 1, 4, 0, 6, 5, 0x07, 0x07, 0xA0, 0x86, 1, 0, 4, 3, 2, 1}));

  // A response is the result byte and the command byte followed by the 20-byte status.
  Bytes response = {'!', 'd'};
  response.insert(response.end(), statusBytes.begin(), statusBytes.end());
  const auto r = ParseEtherDreamResponse(response);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, '!');
  EXPECT_EQ(r->command, 'd');
  EXPECT_EQ(r->status, status);

  // A broadcast is the 6-byte MAC, two 16-bit revisions, the 16-bit buffer capacity and the 32-bit
  // point rate, followed by the status.
  Bytes broadcast = {0, 1, 2, 0xA1, 0xB2, 0xC3, 2, 0, 3, 0, 0x07, 0x07, 0xA0, 0x86, 1, 0};
  broadcast.insert(broadcast.end(), statusBytes.begin(), statusBytes.end());
  const auto b = ParseEtherDreamBroadcast(broadcast);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->mac, (std::array<std::uint8_t, 6>{0, 1, 2, 0xA1, 0xB2, 0xC3}));
  EXPECT_EQ(b->softwareRevision, 3);
  EXPECT_EQ(b->bufferCapacity, 1799);
  EXPECT_EQ(b->maxPointRate, 100000u);
  EXPECT_EQ(b->status, status);
}

TEST(EtherDreamProtocol, CommandsOnTheWire) {
  // 30000 is 0x7530, sent low byte first after two zero bytes.
  EXPECT_EQ(EtherDreamBegin(30000), (Bytes{'b', 0, 0, 0x30, 0x75, 0, 0}));
  EXPECT_EQ(EtherDreamQueueRate(24000), (Bytes{'q', 0xC0, 0x5D, 0, 0}));
  // A data command is 'd', a 16-bit count of 1, then 18 bytes per point. The control word 0x8000
  // comes first, then x, y and the three colours little-endian, then intensity 0xFFFF and four
  // zero bytes.
  const EtherDreamPoint point{{-32768, 32767, 65535, 0, 257}, kEtherDreamTakeRate};
  EXPECT_EQ(EtherDreamData({&point, 1}),
            (Bytes{'d', 1, 0, 0x00, 0x80, 0x00, 0x80, 0xFF, 0x7F, 0xFF, 0xFF,
                   0,   0, 1, 1,    0xFF, 0xFF, 0,    0,    0,    0}));
}

}  // namespace
}  // namespace ravix
