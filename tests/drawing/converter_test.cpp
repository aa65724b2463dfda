/*
 * Tests conversions between ILDA images, drawing files and frame lists, plus merging ILDA files,
 * writing numbered drawing files and the progress reports of each job. Every test writes its
 * inputs into its own TempFolder, so each file exists only for that test. Missing paths appear in
 * the inputs on purpose, because some conversions keep their position and others drop it. The last
 * test runs five long jobs through one recording callback and checks the same report rules on
 * each.
 */
#include "drawing/converter.hpp"

#include <gtest/gtest.h>
#include <functional>
#include <utility>
#include <vector>

#include "core/drawing_file.hpp"
#include "core/ilda_file.hpp"
#include "support/points.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::P;
using testing::TempFolder;

TEST(Converter, IldaFramesBecomeOneObjectInDrawingSpace) {
  TILDAimage image;
  image.frames.resize(2);
  // Only the first frame gets points; the second stays empty to show that an empty frame still
  // yields one empty object.
  image.frames[0].points = {P(-128, 127, 5, 7, 1), P(127, -128, 0, 9)};
  const FrameList frames = IldaImageToFrameList(image);
  // x shifts by 128 and y is flipped: for x, -128 becomes 0 and 127 becomes 255; for y, 127
  // becomes 0 and -128 becomes 255.
  const FrameList expected = {{{P(0, 0, 5, 7, 1), P(255, 255, 0, 9)}}, {{}}};
  EXPECT_EQ(frames, expected);
}

TEST(Converter, DrawingListKeepsPositionsOfMissingFiles) {
  TempFolder folder;
  const Drawing first = {{P(1, 2)}, {P(3, 4, 2, 5, 1)}};
  ASSERT_TRUE(DrawingFileWrite(folder / "a.ddr", first, 1));
  // The same file twice with a missing one between: the missing path yields an empty drawing in
  // its place, so the list keeps three entries.
  const std::filesystem::path files[] = {folder / "a.ddr", folder / "missing.ddr",
                                         folder / "a.ddr"};
  EXPECT_EQ(DrawingListToFrameList(files), (FrameList{first, {}, first}));
}

TEST(Converter, MergeAppendsFramesInListOrderWithoutPalettes) {
  TempFolder folder;
  auto makeImage = [](std::size_t frames, int tag) {
    TILDAimage image;
    image.frames.resize(frames);
    for (auto& frame : image.frames)
      frame.points = {P(tag, 0)};
    image.palettes.resize(1);
    return image;
  };
  ASSERT_TRUE(IldaFileWrite(folder / "ten.ild", makeImage(10, 1)));
  ASSERT_TRUE(IldaFileWrite(folder / "five.ild", makeImage(5, 2)));
  // The missing file is skipped, giving 5 + 10 frames; index 4 is the last frame tagged 2 and
  // index 5 the first tagged 1, which proves list order.
  const std::filesystem::path files[] = {folder / "five.ild", folder / "missing.ild",
                                         folder / "ten.ild"};
  const TILDAimage merged = MergeIldaFiles(files);
  ASSERT_EQ(merged.frames.size(), 15u);
  EXPECT_EQ(merged.frames[4].points[0].x, 2);
  EXPECT_EQ(merged.frames[5].points[0].x, 1);
  EXPECT_TRUE(merged.palettes.empty());
}

TEST(Converter, NumberedNamesUseFiveDigitsOrMore) {
  EXPECT_EQ(NumberedDrawingFileName("show_Frames_", 1), "show_Frames_00001.ddr");
  EXPECT_EQ(NumberedDrawingFileName("show_Frames_", 99999), "show_Frames_99999.ddr");
  EXPECT_EQ(NumberedDrawingFileName("show_Frames_", 123456), "show_Frames_123456.ddr");
}

TEST(Converter, ExplodeWritesOneDrawingPerFrameBesideTheBase) {
  TempFolder folder;
  const FrameList frames = {{{P(1, 2)}}, {}, {{P(3, 4, 2, 5, 1)}, {P(6, 7)}}};
  // A stale file under the second frame's name must be overwritten, not kept.
  testing::WriteText(folder / "show_Frames_00002.ddr", "old");
  ASSERT_TRUE(ExplodeFrameList(frames, folder / "show"));
  for (std::size_t i = 0; i < frames.size(); ++i) {
    Drawing drawing;
    ASSERT_TRUE(
        DrawingFileRead(folder / NumberedDrawingFileName("show_Frames_", i + 1), drawing, 1));
    EXPECT_EQ(drawing, frames[i]);
  }
  // There are only three frames, so no fourth numbered file may exist.
  EXPECT_FALSE(std::filesystem::exists(folder / "show_Frames_00004.ddr"));
}

// The reports of long work: from 0, never backwards, one total, ending at it.
TEST(Converter, LongWorkReportsProgressToItsEnd) {
  TempFolder folder;
  const Drawing drawing = {{P(1, 2), P(3, 4)}};
  ASSERT_TRUE(DrawingFileWrite(folder / "a.ddr", drawing, 1));
  const std::filesystem::path drawings[] = {folder / "a.ddr", folder / "missing.ddr",
                                            folder / "a.ddr"};
  // The ILDA file is built from three drawing paths, the missing one included.
  ASSERT_TRUE(IldaFileWrite(folder / "a.ild", DrawingListToIldaImage(drawings)));
  const std::filesystem::path ildaFiles[] = {folder / "a.ild", folder / "a.ild"};
  const std::size_t ildaBytes = std::filesystem::file_size(folder / "a.ild");
  const FrameList frames(4, drawing);

  const struct {
    const char* work;
    std::size_t total;
    std::function<void(const ProgressReport&)> run;
  } cases[] = {
      {"drawings to ILDA", 3, [&](const auto& p) { DrawingListToIldaImage(drawings, p); }},
      {"drawings to frame list", 3, [&](const auto& p) { DrawingListToFrameList(drawings, p); }},
      {"merge", 2, [&](const auto& p) { MergeIldaFiles(ildaFiles, IldaColours::kStored, p); }},
      {"explode", 4, [&](const auto& p) { ExplodeFrameList(frames, folder / "x", p); }},
      {"read ILDA", ildaBytes,
       [&](const auto& p) {
         TILDAimage image;
         IldaFileRead(folder / "a.ild", image, IldaColours::kStored, p);
       }},
  };
  // Each case's total is its item count: three drawing paths with the missing one counted, two
  // ILDA files, four frames, or the byte size of the file read.
  for (const auto& c : cases) {
    std::vector<std::pair<std::size_t, std::size_t>> reports;
    // Each report is stored as a pair of done and total.
    c.run([&](std::size_t done, std::size_t total) { reports.emplace_back(done, total); });
    // A starting and an ending report are both needed.
    ASSERT_GE(reports.size(), 2u) << c.work;
    EXPECT_EQ(reports.front().first, 0u) << c.work;
    EXPECT_EQ(reports.back(), std::make_pair(c.total, c.total)) << c.work;
    for (std::size_t i = 1; i < reports.size(); ++i) {
      EXPECT_GE(reports[i].first, reports[i - 1].first) << c.work;
      EXPECT_EQ(reports[i].second, c.total) << c.work;
    }
  }
}

}  // namespace
}  // namespace ravix
