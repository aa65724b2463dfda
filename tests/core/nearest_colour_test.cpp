#include "core/nearest_colour.hpp"

#include <gtest/gtest.h>

#include "core/palette.hpp"

namespace ravix {
namespace {

TEST(NearestColour, NearestByDistanceTiesToTheLowerIndex) {
  struct Case {
    std::uint8_t red, green, blue;
    std::uint8_t index;
  };
  const Case cases[] = {
      {0, 0, 0, 0},        // black is 0, not 255
      {255, 255, 255, 1},  // white is 1, not 231
      {255, 0, 0, 2},      // red is 2, not 74
      {0x80, 0x00, 0x00, 140},
      {96, 0, 0, 140},   // as far from 0x800000 (140) as from 0x400000 (209)
      {160, 0, 0, 140},  // as far from 0x800000 (140) as from 0xC00000 (208)
      {255, 16, 0, 75},  // FF1700 is nearer than FF0000
      {5, 5, 5, 0},      // nearer black than (11, 11, 11) at 254
      {6, 6, 6, 254},
  };
  NearestColourCache cache;
  for (const Case& c : cases) {
    EXPECT_EQ(NearestPaletteIndex(c.red, c.green, c.blue), c.index)
        << int(c.red) << "," << int(c.green) << "," << int(c.blue);
    EXPECT_EQ(cache.Index(c.red, c.green, c.blue), c.index);
  }
}

TEST(NearestColour, EveryPaletteColourFindsItsFirstIndex) {
  for (int index = 0; index < 256; ++index) {
    const PackedColour colour = PaletteColour(static_cast<std::uint8_t>(index));
    const std::uint8_t found = NearestPaletteIndex(RedOf(colour), GreenOf(colour), BlueOf(colour));
    EXPECT_LE(found, index);
    EXPECT_EQ(PaletteColour(found), colour);
  }
}

}  // namespace
}  // namespace ravix
