/*
 * Renders a drawing and a demo show into memory and checks their pixels. Render starts a
 * RenderSession for a play, drives its run, clock and controllers through the frame list with
 * RenderVideoFrames, and returns the raw RGB frames. PlayOf fills a RenderPlay with a file and its
 * material. The tests check that a red line in the top-left quarter of drawing space stays in that
 * quarter in every frame, and that a three-controller show renders byte-identical frames on two
 * runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/drawing_file.hpp"
#include "core/palette.hpp"
#include "demo/demo_workspace.hpp"
#include "render/render_session.hpp"
#include "render/video_frames.hpp"
#include "support/memory_video_writer.hpp"
#include "support/points.hpp"
#include "support/temp_folder.hpp"

namespace ravix::testing {
namespace {

using Frames = std::vector<std::vector<std::uint8_t>>;

Frames Render(const Workspace& workspace, const RenderPlay& play, const VideoFrames& frames) {
  RenderSession session(workspace, play);
  // A failed Start is reported with EXPECT, not ASSERT, so the function still returns; the frames
  // are then missing or short, and the callers' size checks catch it.
  EXPECT_TRUE(session.Start());
  MemoryVideoWriter writer;
  EXPECT_TRUE(
      RenderVideoFrames(session.run(), session.clock(), session.controllers(), frames, writer, {}));
  return writer.frames;
}

RenderPlay PlayOf(const std::filesystem::path& file) {
  RenderPlay play;
  play.file = file;
  play.material = RenderMaterialOf(file);
  return play;
}

TEST(MaterialRender, RedLineInTopLeftQuarterStaysThereInEveryFrame) {
  TempFolder folder;
  const auto file = folder / "line.ddr";
  // Drawing coordinates run 0..511; the line keeps well inside the top-left quarter.
  const Drawing drawing{
      {P(60, 60, 2, kColourRed), P(120, 90, 2, kColourRed), P(180, 200, 2, kColourRed)}};
  ASSERT_TRUE(DrawingFileWrite(file, drawing, 2));
  constexpr int kSize = 96;
  // Frames 96 pixels square at 10 fps, 20 frames, with controller 0's view filling the whole
  // frame.
  const VideoFrames frames{{kSize, 10}, 20, {ViewPlacement{0, {0, 0, kSize}}}};
  const Frames rendered = Render(Workspace(folder.path()), PlayOf(file), frames);
  ASSERT_EQ(rendered.size(), frames.count);
  for (std::size_t f = 0; f < rendered.size(); ++f) {
    int redInQuarter = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        // Frames are packed RGB rows, so pixel (x, y) starts at (y * 96 + x) * 3; for example, (2,
        // 1) starts at byte 294.
        const std::uint8_t* pixel = &rendered[f][(static_cast<std::size_t>(y) * kSize + x) * 3];
        // Green and blue must be zero everywhere, because the line is pure red.
        ASSERT_EQ(pixel[1], 0) << "frame " << f << " at " << x << "," << y;
        ASSERT_EQ(pixel[2], 0) << "frame " << f << " at " << x << "," << y;
        // The quarter is x and y below 48, which matches drawing coordinates below 256 of 0..511.
        const bool inQuarter = x < kSize / 2 && y < kSize / 2;
        if (!inQuarter)
          ASSERT_EQ(pixel[0], 0) << "frame " << f << " at " << x << "," << y;
        else if (pixel[0] > 128)
          ++redInQuarter;
      }
    }
    // More than 10 bright red pixels per frame proves the line was drawn, not merely absent from
    // the other quarters.
    EXPECT_GT(redInQuarter, 10) << "frame " << f;
  }
}

TEST(MaterialRender, ShowRendersTheSameFramesOnEveryRun) {
  TempFolder folder;
  ASSERT_TRUE(CreateDemoWorkspace(folder.path(), nullptr).status);
  const Workspace workspace(folder.path());
  RenderPlay play = PlayOf(workspace.File(kSequenceFolder, "demo.seq"));
  // The show plays on three controllers, and each of the three show-list settings is given its own
  // value, 0, 1 and 2.
  play.controllers = 3;
  play.settings.SetSettingsValue(kSettingShowList1, 0);
  play.settings.SetSettingsValue(kSettingShowList2, 1);
  play.settings.SetSettingsValue(kSettingShowList3, 2);
  constexpr int kSize = 48;
  // Frames 48 pixels square at 15 fps, 45 frames; the loop below adds one tile per controller,
  // three in a row.
  VideoFrames frames{{kSize, 15}, 45, {}};
  const auto tiles = TilesInRow(3, kSize);
  for (int t = 0; t < 3; ++t)
    frames.views.push_back(ViewPlacement{t, tiles[static_cast<std::size_t>(t)]});

  const Frames first = Render(workspace, play, frames);
  const Frames second = Render(workspace, play, frames);
  ASSERT_EQ(first.size(), frames.count);
  // The two renders are compared byte for byte.
  EXPECT_TRUE(first == second);
  std::size_t lit = 0;
  for (const auto& frame : first) {
    for (const std::uint8_t value : frame)
      lit += value > 0;
  }
  // At least one lit byte, so two all-black renders cannot pass as equal.
  EXPECT_GT(lit, 0u);
}

}  // namespace
}  // namespace ravix::testing
