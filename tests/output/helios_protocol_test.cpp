/*
 * Tests the Helios frame format: point conversion and packing, fitting a frame to the DAC's point
 * and rate limits while keeping its duration, even resampling of long frames, and the stop, status
 * request and status reply messages.
 */
#include "output/helios_protocol.hpp"

#include <gtest/gtest.h>

namespace ravix {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(HeliosProtocol, KnownFrameGoesOutByteForByte) {
  // Records: colour bits (1 lit + 2 blue + 4 green + 8 red), flags (1 blanked), x, y.
  const Bytes records = {0x0F, 0, 0, 0, 0x09, 1, 255, 255, 0x05, 0, 128, 64};
  // Code 150 is 24,000 pps.
  const HeliosFrame frame = FitHeliosFrame(ConvertFrame(records, {255, 128, 0}, kTwelveBitRange),
                                           ScanRatePointsPerSecond(150));
  // x and y take 12 bits each, packed into three bytes, with x mirrored: x 0 goes out as 0xFFF.
  // Red, green, blue and intensity follow.
  EXPECT_EQ(HeliosFrameTransfer(frame, 0), (Bytes{
                                               0xFF, 0xF0, 0x00, 255, 128, 0, 255,  //
                                               0x00, 0x0F, 0xFF, 0,   0,   0, 0,    // blanked
                                               0x7F, 0x74, 0x03, 0,   128, 0, 128,  //
                                               0xC0, 0x5D, 3,    0,   0,  // 24,000 pps, 3 points
                                           }));
  // An empty frame asked for at 5 pps goes out at the 7 pps floor with a count of 0, and the two
  // flags combine to 3.
  EXPECT_EQ(HeliosFrameTransfer({{}, 5}, kHeliosPlayOnce | kHeliosStartImmediately),
            (Bytes{7, 0, 0, 0, 3}));
}

TEST(HeliosProtocol, FramesAreFittedKeepingTheirDuration) {
  struct Case {
    std::size_t points;
    std::uint32_t rate;
    std::size_t fittedPoints;
    std::uint32_t fittedRate;
  };
  for (const Case& c : {
           // The duration is kept: 45 at 24,000 becomes 44 at 44 x 24000 / 45 = 23,466.7, which is
           // 23,467. 10000 at 240 becomes 4095 at 98.28, which is 98. Rates are clamped to
           // 7..65535.
           Case{3, 24000, 3, 24000},
           Case{44, 24000, 44, 24000},
           // Counts the firmware drops lose a point.
           Case{45, 24000, 44, 23467},
           Case{109, 24000, 108, 23780},
           Case{4077, 60000, 4076, 59985},
           Case{4095, 24000, 4095, 24000},
           // Longer frames are resampled.
           Case{4096, 24000, 4095, 23994},
           Case{10000, 30000, 4095, 12285},
           Case{10000, 240, 4095, 98},
           // The DAC's limits.
           Case{10, 100000, 10, 65535},
           Case{0, 3, 0, 7},
       }) {
    const HeliosFrame fitted =
        FitHeliosFrame(std::vector<ControllerPoint>(c.points, ControllerPoint{}), c.rate);
    EXPECT_EQ(fitted.points.size(), c.fittedPoints) << c.points << " at " << c.rate;
    EXPECT_EQ(fitted.pointsPerSecond, c.fittedRate) << c.points << " at " << c.rate;
  }
}

TEST(HeliosProtocol, ResamplingTakesSourcePointsEvenlyFromFirstToLast) {
  std::vector<ControllerPoint> points;
  for (int i = 0; i < 10000; ++i)
    points.push_back({i, 0, static_cast<std::uint16_t>(i % 2 ? 65535 : 0), 0, 0});
  // 10000 points into 4095 is a step of about 2.44, so each step is 2 or 3 source points.
  const HeliosFrame fitted = FitHeliosFrame(points, 30000);
  ASSERT_EQ(fitted.points.size(), kHeliosMaxPoints);
  EXPECT_EQ(fitted.points.front(), points.front());
  EXPECT_GE(fitted.points.back().x, 9997);
  for (std::size_t i = 1; i < fitted.points.size(); ++i) {
    const ControllerPoint& p = fitted.points[i];
    const int step = p.x - fitted.points[i - 1].x;
    ASSERT_TRUE(step == 2 || step == 3) << i;
    // Each odd x has full green, so a blended point would not match its source.
    ASSERT_EQ(p, points[static_cast<std::size_t>(p.x)]) << i;  // taken as it was, not blended
  }
}

TEST(HeliosProtocol, CommandsAndStatusReplies) {
  EXPECT_EQ(HeliosStopCommand(), (Bytes{0x01, 0}));
  EXPECT_EQ(HeliosStatusRequest(), (Bytes{0x03, 0}));
  struct Case {
    Bytes reply;
    std::optional<bool> ready;
  };
  // A reply means ready only when it starts 0x83 and its second byte is 1. Trailing bytes are
  // ignored, a second byte of 2 means not ready, and a short reply or a different first byte gives
  // nullopt.
  for (const Case& c :
       {Case{{0x83, 1}, true}, Case{{0x83, 0}, false}, Case{{0x83, 1, 0, 0, 0, 0, 0, 0}, true},
        Case{{0x83, 2}, false}, Case{{0x84, 1}, std::nullopt}, Case{{0x83}, std::nullopt},
        Case{{}, std::nullopt}}) {
    EXPECT_EQ(ParseHeliosStatus(c.reply), c.ready) << c.reply.size();
  }
}

}  // namespace
}  // namespace ravix
