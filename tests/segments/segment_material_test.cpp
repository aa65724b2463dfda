/*
 * Tests ReadSegmentWithEffects, which reads a segment file into rows and an effect list. It keeps
 * separate statuses for the file and for the rows. The combined status() reports the rows error
 * when the file was read, and the file error when it was not.
 */
#include "segments/segment_material.hpp"

#include <gtest/gtest.h>

#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::TempFolder;
using testing::WriteText;

TEST(SegmentMaterial, MalformedItemKeepsRowsBeforeItAndTheWholeEffectList) {
  TempFolder folder;
  WriteText(folder / "a.sec",
            "[SectionContent]\r\n"
            "0|400|Spin.ect|257|\r\n"
            "0|12x|null|2|\r\n"
            "[DrawingList]\r\n"
            "DrawingName=0\r\n"
            "10,10,0,3,0,1|\r\n"
            "[EffectList]\r\n"
            "EffectName=Spin.ect\r\n"
            "ro:128,128,160\r\n");
  // The bad time in the second item stops the row reading after one row, yet the [EffectList]
  // after it is still read in full.
  const SegmentMaterial material = ReadSegmentWithEffects(folder / "a.sec");
  EXPECT_TRUE(material.fileStatus);
  EXPECT_EQ(material.rowsStatus.error(), "'12x' is not a valid integer value");
  EXPECT_EQ(material.status().error(), material.rowsStatus.error());
  ASSERT_EQ(material.rows.size(), 1u);
  EXPECT_EQ(material.rows[0].effectName, "Spin.ect");
  const EffectList effects = {{{"Spin.ect", {"ro:128,128,160"}}}};
  EXPECT_EQ(material.effects, effects);
}

TEST(SegmentMaterial, UnreadableFileLeavesBothEmpty) {
  TempFolder folder;
  const SegmentMaterial material = ReadSegmentWithEffects(folder / "missing.sec");
  EXPECT_FALSE(material.fileStatus);
  EXPECT_EQ(material.status().error(), material.fileStatus.error());
  EXPECT_TRUE(material.rows.empty());
  EXPECT_TRUE(material.effects.effects.empty());
}

}  // namespace
}  // namespace ravix
