/*
 * Exercises the quick-pages feature: a model that turns the subfolders of the quick frame folder
 * into tabs and their .ilf files into pages of 46 key-labelled slots, painters that draw a slot
 * thumbnail and the play display onto a RecordingCanvas, and the play loop that sends a frame list
 * through CapturePlayLoop. The model tests create their files in a TempFolder before constructing
 * QuickPagesModel, because the model reads the folder when constructed and again on RefreshFiles.
 * The player tests share a PagesPlayChannel between the loop and the test. The test sets timing
 * and colour fields on it before the capture and reads the colour offset afterwards.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/recording_canvas.hpp"
#include "live/quick_pages_model.hpp"
#include "live/quick_pages_pictures.hpp"
#include "live/quick_pages_player.hpp"
#include "output/frame_capture.hpp"
#include "support/points.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::P;
using testing::TempFolder;
using testing::WriteText;
using Lines = std::vector<std::string>;

TEST(QuickPagesModel, TabsPagesSlotsAndKeys) {
  TempFolder root;
  const auto quick = root.path() / kQuickFrameFolder;
  std::filesystem::create_directories(quick / "beta");
  std::filesystem::create_directories(quick / "alpha");
  WriteText(quick / "stray.ilf", "");  // a plain file is not a tab
  // Sixty files fill the first page of 46 slots and leave 14 for the second, so both paging and an
  // empty slot past the last file can be checked.
  for (int i = 0; i < 60; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%02d.ilf", i);
    WriteText(quick / "alpha" / name, "[DrawingList]\r\nDrawingName=0\r\n1,2,0,4,0,128|\r\n");
  }
  // A single header line, which later yields an empty thumbnail.
  WriteText(quick / "beta" / "one.ilf", "[DrawingList]\r\n");

  QuickPagesModel model{Workspace(root.path())};
  // Tabs come back sorted by name rather than in creation order, and the stray plain file is left
  // out.
  EXPECT_EQ(model.tabs(), (std::vector<std::string>{"alpha", "beta"}));
  ASSERT_EQ(model.files().size(), 60u);
  // The display reads current page over last page, both counted from zero: 60 files on 46-slot
  // pages give last page 1.
  EXPECT_EQ(model.PageDisplay(), "0 / 1");
  EXPECT_EQ(model.SelectedFile()->filename(), "f00.ilf");

  // Q stands for slot 12 of the page.
  EXPECT_EQ(model.KeyDown('Q'), PagesKeyAction::kSelected);
  EXPECT_EQ(model.slot(), 12);
  EXPECT_EQ(model.KeyDown(kKeyPageDown), PagesKeyAction::kPageChanged);
  EXPECT_EQ(model.PageDisplay(), "1 / 1");
  EXPECT_EQ(model.SelectedFile()->filename(), "f58.ilf");  // 46 + 12
  // Already on the last page, a further PageDown changes nothing and reports kNone.
  EXPECT_EQ(model.KeyDown(kKeyPageDown), PagesKeyAction::kNone);
  EXPECT_EQ(model.KeyDown(191), PagesKeyAction::kSelected);  // "/" is the last slot
  EXPECT_EQ(model.slot(), 45);
  EXPECT_FALSE(model.SelectedFile());  // beyond the last file
  // Enter asks for play even when the selected slot holds no file.
  EXPECT_EQ(model.KeyDown(kKeyEnter), PagesKeyAction::kPlay);
  EXPECT_EQ(model.KeyDown(112), PagesKeyAction::kNone);  // F1

  // The second page still has 46 entries; the slots past the 14 files are empty entries rather
  // than missing ones.
  const std::vector<PageSlot> page = model.BuildPage();
  ASSERT_EQ(page.size(), 46u);
  EXPECT_EQ(page[0].fileName, "f46.ilf");
  EXPECT_EQ(page[0].thumbnail, (Drawing{{P(1, 2, 0, 4)}}));
  // Key labels follow the slot: slot 12 is Q, slot 13 is W.
  EXPECT_STREQ(page[13].keyLabel, "W");
  EXPECT_TRUE(page[14].empty());  // 14 files on the second page

  // Switching tab starts again at page 0, slot 0.
  model.ChooseTab(1);
  EXPECT_EQ(model.page(), 0);
  EXPECT_EQ(model.slot(), 0);
  EXPECT_TRUE(model.BuildPage()[0].thumbnail.empty());  // fewer than three lines

  TempFolder bare;
  // A workspace with no quick frame folder yields no tabs, no files and no selection.
  QuickPagesModel none{Workspace(bare.path())};
  EXPECT_TRUE(none.tabs().empty());
  EXPECT_TRUE(none.files().empty());
  EXPECT_FALSE(none.SelectedFile());
  EXPECT_EQ(none.PageDisplay(), "0 / 0");
}

TEST(QuickPagesModel, RefreshFilesKeepsSlotAndPageWithinTheNewLastPage) {
  TempFolder root;
  const auto page = root.path() / kQuickFrameFolder / "page";
  std::filesystem::create_directories(page);
  // Names f100 to f149 sort in number order, filling page 0 and four slots of page 1.
  for (int i = 0; i < 50; ++i)
    WriteText(page / (std::string("f") + std::to_string(100 + i) + ".ilf"), "");
  QuickPagesModel model{Workspace(root.path())};
  model.PageDown();
  model.SelectSlot(2);
  // f099 sorts before every other name, so each file moves one slot later and page 1, slot 2 now
  // holds f147.
  WriteText(page / "f099.ilf", "");
  model.RefreshFiles();
  EXPECT_EQ(model.page(), 1);
  EXPECT_EQ(model.slot(), 2);
  EXPECT_EQ(model.SelectedFile()->filename(), "f147.ilf");  // 46 + 2, one name before them all
  // Removing f110 to f149 leaves 11 files, all on page 0, so the page is pulled back to 0 while
  // the slot stays at 2.
  for (int i = 10; i < 50; ++i)
    std::filesystem::remove(page / (std::string("f") + std::to_string(100 + i) + ".ilf"));
  model.RefreshFiles();
  EXPECT_EQ(model.PageDisplay(), "0 / 0");
  EXPECT_EQ(model.slot(), 2);
}

using Op = RecordingCanvas::Op;
using Call = RecordingCanvas::Call;

// An empty slot is a grey 64 by 64 square with its key label in white; a filled one is black, with
// the drawing at quarter scale.
TEST(QuickPagesPictures, SlotImages) {
  const int white = static_cast<int>(PaletteColour(kColourWhite));
  RecordingCanvas empty;
  // With no file and a false last argument, only the fill and the label are drawn.
  DrawPagesSlot(empty, PageSlot{"Q", "", {}}, false);
  EXPECT_EQ(empty.Strokes(), (std::vector<Call>{{Op::kFill, 0, 0, 64, 64, 0x808080},
                                                {Op::kText, 0, 0, 10, 0, 0, "Q"}}));
  // Strokes() leaves out pen changes, so the white pen shows up only in calls().
  EXPECT_EQ(empty.calls()[1], (Call{Op::kPen, white}));

  RecordingCanvas filled;
  // (255, 8) at quarter scale is (63, 2), and the blanked point (40, 100) is (10, 25).
  DrawPagesSlot(filled, PageSlot{"1", "a.ilf", {{P(255, 8, 0, 2), P(40, 100, 0, 2, 1)}}}, true);
  const std::vector<Call> strokes = filled.Strokes();
  ASSERT_EQ(strokes.size(), 7u);
  EXPECT_EQ(strokes[0], (Call{Op::kFill, 0, 0, 64, 64, 0}));
  // Quarter scale; the blanked point is reached by a move and marked.
  EXPECT_EQ(strokes[1], (Call{Op::kMove, 63, 2}));
  EXPECT_EQ(strokes[2], (Call{Op::kMove, 10, 25}));
  EXPECT_EQ(strokes[3], (Call{Op::kEllipse, 9, 26, 11, 24}));
  EXPECT_EQ(strokes[4].text, "1");
  // With the last argument true, two nested outlines follow the label.
  EXPECT_EQ(strokes[5], (Call{Op::kRectangle, 0, 0, 64, 64}));
  EXPECT_EQ(strokes[6], (Call{Op::kRectangle, 1, 1, 63, 63}));
}

TEST(QuickPagesPictures, PlayImageInThePlayersColoursAtTheDepths) {
  PlaySettingsValues settings;
  // Zero green depth turns the white used for colour 1 in auto mode into magenta.
  settings.greenDepth = 0;
  RecordingCanvas canvas;
  const Drawing frame = {{P(10, 10, 0, 1), P(300, 20, 0, 1)}, {P(30, -5, 0, 1, 1)}};
  // Frame index 4 is labelled 5 in the corner.
  DrawPagesDisplay(canvas, frame, 4, kColourModeAuto, 0, settings);
  const int magenta = 0xFF00FF;  // white without green
  // x 300 is drawn at 255 and y -5 at 0; the blanked point gets a small ellipse centred on its
  // clamped position (30, 0).
  EXPECT_EQ(canvas.calls(), (std::vector<Call>{{Op::kFill, 0, 0, 256, 256, 0},
                                               {Op::kPen, magenta},
                                               {Op::kMove, 10, 10},
                                               {Op::kPen, magenta},
                                               {Op::kLine, 255, 20},
                                               {Op::kPen, magenta},
                                               {Op::kMove, 30, 0},
                                               {Op::kEllipse, 29, 1, 31, -1},
                                               {Op::kPen, 0xFFFFFF},
                                               {Op::kText, 0, 0, 5, 0, 0, "5"}}));
  // The players' colour: a fixed palette index for every lit point.
  RecordingCanvas red;
  // In kColourRed every lit point is drawn with pen 0x0000FF.
  DrawPagesDisplay(red, frame, 0, kColourRed, 0, PlaySettingsValues());
  EXPECT_EQ(red.calls()[1], (Call{Op::kPen, 0x0000FF}));
}

// Runs QuickPagesLoop on a frame list and returns the captured writes; the channel is shared so a
// test can set timeFade or colourMode before the run and read colourOffset after it.
struct PagesRun {
  LiveState live;
  std::shared_ptr<PagesPlayChannel> channel = std::make_shared<PagesPlayChannel>();

  // With tickEachWrite the capture is given segmentTick, so the loop sees a tick with each write;
  // the frames are held and advanced by these ticks.
  Lines Capture(FrameList frames, std::size_t writes, bool tickEachWrite = true) {
    return CapturePlayLoop(
        QuickPagesLoop(PagesPlayJob{std::make_shared<const FrameList>(std::move(frames)), channel}),
        live, FrameCaptureOptions{writes, tickEachWrite ? &channel->segmentTick : nullptr});
  }
};

// How many writes in a row each frame got.
std::vector<std::pair<std::string, int>> Runs(const Lines& lines) {
  std::vector<std::pair<std::string, int>> runs;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (runs.empty() || runs.back().first != lines[i])
      runs.emplace_back(lines[i], 0);
    ++runs.back().second;
  }
  return runs;
}

// A frame with one lit point, an empty frame, and a frame with a blanked point.
const FrameList kFrames = {{{P(0, 0, 0, 1)}}, {}, {{P(255, 255, 2, 2, 1)}}};

TEST(QuickPagesPlayer, TimeFadeHoldsEachFrameForItsTicksPlusOne) {
  for (const bool loop : {false, true}) {
    for (const int fade : {0, 2, 50}) {
      PagesRun run;
      run.channel->timeFade = fade;
      run.live.control.loopPlay = loop;
      const Lines lines = run.Capture(kFrames, 400);
      // Each capture starts with the control message 6464.
      EXPECT_EQ(lines[0], "6464");
      const auto runs = Runs(lines);
      ASSERT_GE(runs.size(), 3u);
      // Traced: fade 0 holds the empty frame 1 write, fade 2 holds it 3, and fade 50 is cut from
      // 51 to 11.
      const int empty = std::min(fade + 1, 11);  // a frame without objects: 11 at most
      EXPECT_EQ(runs[0], std::make_pair(std::string("0f00ffff"), fade + 1)) << fade;
      EXPECT_EQ(runs[1], std::make_pair(std::string(""), empty)) << fade;
      EXPECT_EQ(runs[2], std::make_pair(std::string("09030000"), fade + 1)) << fade;
      // With loop the run fills all 400 writes and starts again at the first frame; without it the
      // run ends after three frames and clears playing.
      if (loop) {
        EXPECT_EQ(lines.size(), 400u);
        EXPECT_EQ(runs[3].first, "0f00ffff");
      } else {
        EXPECT_EQ(runs.size(), 3u);
        EXPECT_FALSE(run.live.control.playing);
      }
    }
  }
}

TEST(QuickPagesPlayer, AListWithoutFramesEndsEvenWithLoop) {
  PagesRun run;
  run.live.control.loopPlay = true;
  // Only the control message is written, and playing is cleared even though loopPlay is set.
  EXPECT_EQ(run.Capture({}, 5), (Lines{"6464"}));
  EXPECT_FALSE(run.live.control.playing);
}

TEST(QuickPagesPlayer, PausedHoldsTheFrameAndTheColourOffset) {
  PagesRun run;
  run.live.control.paused = true;
  run.channel->colourMode = kColourModeRnd2;
  const Lines lines = run.Capture(kFrames, 30);
  // While paused, the first frame repeats for all 29 writes and the colour offset is not advanced.
  EXPECT_EQ(Runs(lines).size(), 1u);
  EXPECT_EQ(run.channel->colourOffset, 0);
}

TEST(QuickPagesPlayer, ColourOffsetMovesEveryThirdTick) {
  PagesRun run;
  run.channel->colourMode = kColourModeRnd2;
  // timeFade 50 holds the single frame over all 20 writes, so only the colour offset changes
  // between them.
  run.channel->timeFade = 50;
  const FrameList frames = {{{P(0, 0, 0, 1), P(0, 0, 0, 0)}}};
  const Lines lines = run.Capture(frames, 20);
  // Offset k sends palette colour k + 1; black stays black.
  std::map<std::string, int> colours;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // The black point's colour byte stays 00 whatever the offset.
    EXPECT_EQ(lines[i].substr(8, 2), "00");
    ++colours[lines[i].substr(0, 2)];
  }
  EXPECT_EQ(run.channel->colourOffset, 6);  // 19 ticks counted, one step per three
  // 300 and -4 are clamped to 255 and 0; colour 9 in Rnd3 with offset 231 becomes 232, and the
  // black point keeps 0.
  EXPECT_EQ(PagesDisplayFrame({{P(300, -4, 0, 9), P(1, 1, 0, 0)}}, kColourModeRnd3, 231),
            (Drawing{{P(255, 0, 0, 232), P(1, 1, 0, 0)}}));
}

// FirePagesDisplay draws only when settingsChanged is raised; it then lowers the flag and copies
// the channel's frame index and point count into the firing.
TEST(QuickPagesPlayer, DisplayLowersTheHandOffAndEndsWithPlay) {
  LiveState live;
  PagesPlayChannel channel;
  channel.frameIndex = 3;
  channel.pointCount = 7;
  channel.segmentTick = true;
  live.control.playing = true;
  EXPECT_FALSE(FirePagesDisplay(live, channel).draw);
  live.control.settingsChanged = true;
  const PagesDisplayFiring firing = FirePagesDisplay(live, channel);
  EXPECT_TRUE(firing.draw);
  EXPECT_EQ(firing.frameIndex, 3);
  EXPECT_EQ(firing.pointCount, 7);
  EXPECT_TRUE(firing.again);
  EXPECT_FALSE(live.control.settingsChanged);
  // Once playing is cleared, the timer stops asking to run again and clears segmentTick.
  live.control.playing = false;
  EXPECT_FALSE(FirePagesDisplay(live, channel).again);
  EXPECT_FALSE(channel.segmentTick);
}

}  // namespace
}  // namespace ravix
