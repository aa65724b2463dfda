/*
 * Tests the segment file format. Rows, drawing slots and effects are written as CRLF text and read
 * back into TSectionRecord rows, and item times are summed into a duration. Both the path-based
 * functions and the line-based SegmentFileToLines, SegmentFileFromLines and
 * SegmentDurationFromLines are used. The tests check how an item's key finds its drawing in
 * [DrawingList], that rows naming one drawing share one copy, and that a conversion error keeps
 * the rows read before it.
 */
#include "segments/segment_file.hpp"

#include <gtest/gtest.h>

#include "core/text_lines.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

using Lines = std::vector<std::string>;

// The fifth field is always 0, and the last argument lands in the byte field named blanked.
LaserPoint P(int x, int y, int z, int colour, int blanked) {
  return LaserPoint{
      x, y, z, static_cast<std::uint8_t>(colour), 0, static_cast<std::uint8_t>(blanked)};
}

TSectionRecord Row(std::string key, int time, std::string effect, int colour, Drawing objects) {
  return TSectionRecord{std::move(key), time, std::move(effect), colour, std::move(objects)};
}

// The exact text the first test's write must produce: every line ends in CRLF, every item and
// point ends with a bar, and only the two non-empty slots get a DrawingName section.
const char* const kExample =
    "[SectionContent]\r\n"
    "0|400|Spin.ect|257|\r\n"
    "1|200|null|2|\r\n"
    "[DrawingList]\r\n"
    "DrawingName=0\r\n"
    "10,10,0,3,0,1|200,10,0,3,0,128|\r\n"
    "DrawingName=1\r\n"
    "128,128,0,5,0,128|\r\n"
    "[EffectList]\r\n"
    "EffectName=Spin.ect\r\n"
    "ro:128,128,160\r\n";

TEST(SegmentFile, WritesTheLayoutAndReadsItBack) {
  const SegmentItemCells items[] = {{"0", "400", "Spin.ect", "257"}, {"1", "200", "null", "2"}};
  // Four slots, the last two empty; trailing empty slots are left out of the written
  // [DrawingList].
  const std::string drawings[] = {"10,10,0,3,0,1|200,10,0,3,0,128|", "128,128,0,5,0,128|", "", ""};
  const EffectList effects = {{{"Spin.ect", {"ro:128,128,160"}}}};
  TempFolder folder;
  ASSERT_TRUE(SegmentFileWrite(folder / "a.sec", items, drawings, effects));
  EXPECT_EQ(ReadText(folder / "a.sec"), kExample);

  // A stale row is placed in the vector before the read; the expected result shows the read
  // replaces the contents rather than appending to them.
  std::vector<TSectionRecord> rows = {Row("stale", 1, "x", 1, {})};
  ASSERT_TRUE(SegmentFileRead(folder / "a.sec", rows));
  const std::vector<TSectionRecord> expected = {
      Row("0", 400, "Spin.ect", 257, {{P(10, 10, 0, 3, 1), P(200, 10, 0, 3, 0)}}),
      Row("1", 200, "null", 2, {{P(128, 128, 0, 5, 0)}}),
  };
  EXPECT_EQ(rows, expected);
  std::int32_t duration = -1;
  ASSERT_TRUE(SegmentDuration(folder / "a.sec", duration));
  // 400 + 200 = 600: the duration is the sum of the items' time fields.
  EXPECT_EQ(duration, 600);
}

TEST(SegmentFile, DrawingSlotsKeepTheirNumbers) {
  const std::string gap[] = {"1,1,0,1,0,128|", "", "2,2,0,2,0,128|", ""};
  // Slot 1 is empty but lies before a filled slot, so it is written as DrawingName=1 followed by
  // an empty line; the empty slot 3 at the end is dropped.
  EXPECT_EQ(SegmentFileToLines({}, gap, {}),
            (Lines{"[SectionContent]", "[DrawingList]", "DrawingName=0", "1,1,0,1,0,128|",
                   "DrawingName=1", "", "DrawingName=2", "2,2,0,2,0,128|", "[EffectList]"}));
  const std::string none[] = {"", ""};
  // With every slot empty, not one DrawingName line is written.
  EXPECT_EQ(SegmentFileToLines({}, none, {}),
            (Lines{"[SectionContent]", "[DrawingList]", "[EffectList]"}));

  // A blank time or colour reads as 0; key 1 names the empty slot and gets no objects; key 2 is
  // used twice.
  const SegmentItemCells items[] = {{"2", "", "", ""}, {"1", "5", "e", "3"}, {"2", "1", "", "4"}};
  std::vector<TSectionRecord> rows;
  ASSERT_TRUE(SegmentFileFromLines(SegmentFileToLines(items, gap, {}), rows));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], Row("2", 0, "", 0, {{P(2, 2, 0, 2, 0)}}));
  EXPECT_EQ(rows[1], Row("1", 5, "e", 3, {}));
  EXPECT_EQ(rows[2].objects, rows[0].objects);
  EXPECT_TRUE(rows[2].objects.SharesWith(rows[0].objects));  // one copy of drawing 2
}

TEST(SegmentFile, ItemLineFieldsAndDrawingLookup) {
  const Lines lines = {
      "ignored first line",
      "0||null|257|",    // two bars in a row: time 0
      "A|7",             // the last field runs to the end of the line
      "9",               // a drawing key alone
      "x|1|e|2|extra|",  // fields after the fourth are ignored
      "[drawinglist]",
      "DRAWINGNAME=a",
      "5,5,0,1,0,0|",  // lookup ignores letter case; flags 0 still end the object
      "DrawingName=0",
      "1,1,0,1,0,130|2,2,0,1,0,129|",
      "DrawingName=0",
      "3,3,0,1,0,128|",  // only the first matching name line counts
      "DrawingName=x",   // the last line: no point line after it
  };
  std::vector<TSectionRecord> rows;
  ASSERT_TRUE(SegmentFileFromLines(lines, rows));
  // The first DrawingName=0 section supplies item 0's two points, reading flags 130 and 129 as
  // blanked 0 and 1; item A finds DRAWINGNAME=a despite the case; keys 9 and x find no points.
  const std::vector<TSectionRecord> expected = {
      Row("0", 0, "null", 257, {{P(1, 1, 0, 1, 0), P(2, 2, 0, 1, 1)}}),
      Row("A", 7, "", 0, {{P(5, 5, 0, 1, 0)}}),
      Row("9", 0, "", 0, {}),
      Row("x", 1, "e", 2, {}),
  };
  EXPECT_EQ(rows, expected);

  EXPECT_TRUE(SegmentFileFromLines(Lines{"[SectionContent]", "0|1|a|2|"}, rows));
  EXPECT_TRUE(rows.empty());  // no "[DrawingList]": no items
  // Without [SectionContent] before it, the item line is not read either, and the call still
  // succeeds.
  EXPECT_TRUE(SegmentFileFromLines(Lines{"[DrawingList]", "0|1|a|2|"}, rows));
  EXPECT_TRUE(rows.empty());
}

// A small file whose many items all name one large drawing: the rows share
// that drawing, so what is read stays proportional to the file.
TEST(SegmentFile, ItemsNamingOneDrawingShareIt) {
  // 10000 rows copying a 5000-point drawing each would hold 50 million points; keys a and A
  // alternate to show that case-insensitive matches share the drawing too.
  constexpr int kItems = 10000;
  constexpr int kPoints = 5000;
  Lines lines = {"[SectionContent]"};
  for (int i = 0; i < kItems; ++i)
    lines.push_back(i % 2 == 0 ? "a|1|null|257|" : "A|2|null|257|");
  lines.push_back("[DrawingList]");
  lines.push_back("DrawingName=a");
  std::string points;
  for (int p = 0; p < kPoints; ++p)
    points += std::to_string(p % 256) + ",7,0,1,0,0|";
  lines.push_back(points);

  std::vector<TSectionRecord> rows;
  ASSERT_TRUE(SegmentFileFromLines(lines, rows));
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kItems));
  ASSERT_EQ(PointCount(*rows[0].objects), static_cast<std::size_t>(kPoints));
  for (const TSectionRecord& row : rows)
    ASSERT_TRUE(row.objects.SharesWith(rows[0].objects)) << row.drawingKey;
}

TEST(SegmentFile, ConversionErrorKeepsTheRecordsReadBefore) {
  struct Case {
    const char* secondItem;
    const char* error;
  };
  // The read stops at the bad second item, so only item 0 survives and item 2 is never read; in
  // the last case the item's fields are valid but its drawing, DrawingName=bad, has y as a
  // coordinate.
  const Case cases[] = {
      {"1|12x|null|2|", "'12x' is not a valid integer value"},
      {"1|5|null|Auto|", "'Auto' is not a valid integer value"},
      {"1| |null|2|", "' ' is not a valid integer value"},
      {"bad|5|null|2|", "'y' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    const Lines lines = {"[SectionContent]", "0|400|null|257|", c.secondItem,
                         "2|9|null|1|",      "[DrawingList]",   "DrawingName=0",
                         "1,1,0,1,0,128|",   "DrawingName=bad", "1,y,0,1,0,128|"};
    std::vector<TSectionRecord> rows;
    // error() on the returned Status gives the message text compared here.
    EXPECT_EQ(SegmentFileFromLines(lines, rows).error(), c.error) << c.secondItem;
    ASSERT_EQ(rows.size(), 1u) << c.secondItem;
    EXPECT_EQ(rows[0], Row("0", 400, "null", 257, {{P(1, 1, 0, 1, 0)}}));
  }
}

TEST(SegmentFile, DurationAddsTheTimes) {
  struct Case {
    Lines lines;
    std::int32_t duration;
    const char* error;
  };
  // 500 + 300 + 0 + 200 = 1000: fields after the time are not checked, an empty time counts as 0,
  // and lines after [DrawingList] are not counted; a sum past the int32 range stays at the limit
  // it passed; an error gives 0, not the partial 5; a missing [DrawingList] still yields 0 with no
  // error.
  const Case cases[] = {
      {{"[SectionContent]", "0|500|", "1|300|x|q|", "2||", "3|200", "[DrawingList]", "9|99|"},
       1000,
       ""},
      {{"[SectionContent]", "0|2147483647|", "0|1|", "[DrawingList]"}, 2147483647, ""},
      {{"[SectionContent]", "0|-2147483648|", "0|-1|", "[DrawingList]"}, -2147483647 - 1, ""},
      {{"[SectionContent]", "0|5|", "0|12x|", "[DrawingList]"},
       0,
       "'12x' is not a valid integer value"},
      {{"[SectionContent]", "0|5|"}, 0, ""},
  };
  for (const Case& c : cases) {
    // Starts at -1 so each case proves the function writes a result, including 0 on error.
    std::int32_t duration = -1;
    const Status status = SegmentDurationFromLines(c.lines, duration);
    EXPECT_EQ(status.ok() ? "" : status.error(), c.error);
    EXPECT_EQ(duration, c.duration) << ::testing::PrintToString(c.lines);
  }
  TempFolder folder;
  std::int32_t duration = -1;
  // A missing file fails and still sets the duration to 0.
  EXPECT_FALSE(SegmentDuration(folder / "missing.sec", duration));
  EXPECT_EQ(duration, 0);
}

}  // namespace
}  // namespace ravix
