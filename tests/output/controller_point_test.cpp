/*
 * Checks how device records become controller points. Each 4-byte record (colour bits, flags, x,
 * y) is mapped onto a signed 16-bit or 12-bit range, with x reversed and y kept upward. Lit
 * channels take their colour from per-channel levels widened to 16 bits, and frames convert record
 * by record. Scan rate codes are also turned into points per second.
 */
#include "output/controller_point.hpp"

#include <gtest/gtest.h>

namespace ravix {
namespace {

// Full 16-bit colour, 255 x 257, the value a lit channel at level 255 reaches.
constexpr std::uint16_t kFull = 65535;

TEST(ControllerPoint, RecordsReachTheFullRangeUprightWithYUp) {
  // Each case pairs one record and range with the exact point expected. For example, x 51 in the
  // 12-bit range gives 4095 - 51 x 4095 / 255 = 3276, and y 204 gives 204 x 4095 / 255 = 3276.
  struct Case {
    DeviceRecord record;
    ControllerRange range;
    ControllerPoint expected;
  };
  // Default levels, which these cases expect to give every lit channel full colour.
  const ColourLevels full{};
  // Colour bits: 1 lit + 2 blue + 4 green + 8 red; flags bit 0 blanked.
  for (const Case& c : {
           // The laser view's top left (device 255, 255) is the projector's top left.
           Case{{15, 0, 255, 255}, kSigned16Range, {-32768, 32767, kFull, kFull, kFull}},
           Case{{15, 0, 0, 0}, kSigned16Range, {32767, -32768, kFull, kFull, kFull}},
           Case{{9, 0, 128, 128}, kSigned16Range, {-129, 128, kFull, 0, 0}},
           Case{{15, 0, 255, 255}, kTwelveBitRange, {0, 4095, kFull, kFull, kFull}},
           Case{{5, 0, 0, 0}, kTwelveBitRange, {4095, 0, 0, kFull, 0}},
           Case{{3, 0, 51, 204}, kTwelveBitRange, {3276, 3276, 0, 0, kFull}},
           // Blanked or dark: every colour 0 whatever the bits say.
           Case{{15, 1, 0, 255}, kSigned16Range, {32767, 32767, 0, 0, 0}},
           Case{{14, 0, 0, 255}, kTwelveBitRange, {4095, 4095, 0, 0, 0}},
           Case{{0, 2, 255, 0}, kSigned16Range, {-32768, -32768, 0, 0, 0}},
       }) {
    EXPECT_EQ(ConvertRecord(c.record, full, c.range), c.expected)
        << int(c.record.colourBits) << " " << int(c.record.flags) << " " << int(c.record.x) << ","
        << int(c.record.y);
  }
}

TEST(ControllerPoint, DepthsAndBrightnessScaleEachColour) {
  PlaySettings settings;
  settings.redDepth = 50;
  settings.greenDepth = 200;
  settings.blueDepth = 0;
  settings.brightness = 80;
  const ColourLevels levels = CurrentColourLevels(settings);
  EXPECT_EQ(levels.red, 102);    // 255 x 50% x 80%
  EXPECT_EQ(levels.green, 255);  // 160% saturates
  EXPECT_EQ(levels.blue, 0);
  // The red level 102 reaches the point widened as 102 x 257, green is full and blue is off.
  EXPECT_EQ(ConvertRecord({15, 0, 0, 0}, levels, kSigned16Range),
            (ControllerPoint{32767, -32768, 102 * 257, kFull, 0}));
}

TEST(ControllerPoint, FramesConvertWholeRecordsOnly) {
  // Nine bytes make two whole records and one stray byte that yields no point. The second record
  // is blanked, so it comes out dark at x 0 -> 4095 and y 255 -> 4095.
  const std::vector<std::uint8_t> frame = {9, 0, 255, 0, 0, 1, 0, 255, 7};
  EXPECT_EQ(ConvertFrame(frame, {}, kTwelveBitRange),
            (std::vector<ControllerPoint>{{0, 0, kFull, 0, 0}, {4095, 4095, 0, 0, 0}}));
  // Code 100 gives (250 - 100) x 240 = 36000 points per second.
  EXPECT_EQ(ScanRatePointsPerSecond(100), 36000u);
  EXPECT_EQ(ScanRatePointsPerSecond(250), 240u);  // never 0
}

}  // namespace
}  // namespace ravix
