/*
 * Tests QuickPlayModel, which lists the workspace's drawing files in pages of 30 thumbnails and
 * keeps a page and slot that pick the current drawing. It also switches between drawing, ILDA and
 * text modes, and passes colour, point and slider choices to the shared play channels. Its timer
 * methods decide when the preview redraws and which frame it shows for the mode being played. The
 * last test checks the free functions that turn each mode's frames into a preview drawing and
 * paint a thumbnail.
 */
#include "live/quick_play_model.hpp"

#include <gtest/gtest.h>

#include "core/recording_canvas.hpp"
#include "support/points.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::P;
using testing::TempFolder;
using testing::WriteBytes;

TEST(QuickPlayModel, ThumbnailPagesModesAndControls) {
  TempFolder root;
  std::filesystem::create_directories(root.path() / kDrawingFolder);
  for (int i = 0; i < 35; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "d%02d.ddr", i);
    WriteBytes(root.path() / kDrawingFolder / name, Bytes{1, 2, 0, 4, 0});
  }
  QuickPlayModel model{Workspace(root.path())};
  // 35 drawings at 30 a page give pages 0 and 1; the model starts on page 0, so PreviousPage
  // fails.
  EXPECT_EQ(model.lastPage(), 1);
  EXPECT_EQ(model.PageDrawings().size(), 30u);
  EXPECT_FALSE(model.PreviousPage());

  model.ChooseIldaFile(0);
  EXPECT_EQ(model.mode, QuickPlayMode::kIlda);
  // Clicking a thumbnail returns to drawing mode and selects that slot of the current page.
  model.ClickThumbnail(3);
  EXPECT_EQ(model.mode, QuickPlayMode::kDrawing);
  EXPECT_EQ(model.drawings.currentName(), "d03.ddr");
  EXPECT_TRUE(model.NextPage());
  // NextPage keeps the slot, so slot 3 on page 1 selects d33; on the last page it returns false.
  EXPECT_FALSE(model.NextPage());
  EXPECT_EQ(model.drawings.currentName(), "d33.ddr");  // page x 30 + slot
  ASSERT_EQ(model.PageDrawings().size(), 5u);
  EXPECT_EQ(model.PageDrawings()[0].filename(), "d30.ddr");

  // Deleting removes the file and moves the current name on to the next drawing, d34.
  ASSERT_TRUE(model.DeleteCurrentDrawing().ok());
  EXPECT_FALSE(std::filesystem::exists(root.path() / kDrawingFolder / "d33.ddr"));
  EXPECT_EQ(model.drawings.currentName(), "d34.ddr");

  LiveState live;
  // The initial slider position stores scan rate code 100 and is labelled 36000.
  QuickPlayModel::SetScanRate(live, kInitialScanRatePosition);
  EXPECT_EQ(live.settings.scanRateCode, 100);
  EXPECT_EQ(QuickPlayModel::ScanRateLabel(kInitialScanRatePosition), 36000);
  // Colour and point choices are written to both the quick channel and the segment channel.
  model.ChooseColour(kColourModeRnd2);
  model.SetPoint(true);
  EXPECT_EQ(model.channel->colourMode, kColourModeRnd2);
  EXPECT_EQ(model.segmentChannel->selectedColour, kColourModeRnd2);
  EXPECT_TRUE(model.channel->point);
  EXPECT_TRUE(model.segmentChannel->pointOverride);

  TempFolder empty;
  QuickPlayModel none{Workspace(empty.path())};
  // An empty drawing folder still reports page 0 as its last page.
  EXPECT_EQ(none.lastPage(), 0);
  EXPECT_TRUE(none.PageDrawings().empty());
}

TEST(QuickPlayModel, DrawingChoiceFollowsPageAndSlotAndSegmentTicksEvery100Ms) {
  TempFolder root;
  std::filesystem::create_directories(root.path() / kDrawingFolder);
  for (int i = 0; i < 32; ++i)
    WriteBytes(root.path() / kDrawingFolder / (std::string("d") + std::to_string(100 + i) + ".ddr"),
               Bytes{});
  QuickPlayModel model{Workspace(root.path())};
  model.mode = QuickPlayMode::kIlda;
  // Drawing 31 is page 1, slot 1 at 30 a page, and choosing it leaves ILDA mode.
  model.ChooseDrawing(31);
  EXPECT_EQ(model.mode, QuickPlayMode::kDrawing);
  EXPECT_EQ(model.page(), 1);
  EXPECT_EQ(model.slot(), 1);
  // 300 lies beyond the slider's range and is stored as kQuickSliderMaximum.
  model.MoveSlider(QuickSlider::kRotation, 300);
  EXPECT_EQ(model.channel->Slider(QuickSlider::kRotation), kQuickSliderMaximum);

  // Before any play the timers serve drawing mode; no job means an empty frame.
  LiveState live;
  // In drawing mode the frame timer runs every 10 ms and raises frameTick.
  EXPECT_EQ(model.FireFrameTimer(live), std::chrono::milliseconds{10});
  EXPECT_TRUE(model.channel->frameTick);
  live.control.playing = true;
  live.control.settingsChanged = true;
  QuickPreviewFrame frame;
  // A redraw needs both playing and settingsChanged, and it lowers the flag.
  EXPECT_TRUE(model.FirePreview(live, std::chrono::milliseconds{10}, frame).draw);
  EXPECT_TRUE(frame.drawing.empty());
  EXPECT_FALSE(live.control.settingsChanged);

  // Lent to rolling text, the timers run in text mode on the text frame.
  model.BorrowForText();
  EXPECT_EQ(model.playingMode(), QuickPlayMode::kText);
  // Once the model is borrowed for text, the preview shows the text player's frame and point
  // count.
  model.channel->PublishTextFrame({{P(1, 2), P(3, 4)}});
  model.channel->pointCount = 2;
  live.control.settingsChanged = true;
  EXPECT_TRUE(model.FirePreview(live, std::chrono::milliseconds{10}, frame).draw);
  EXPECT_EQ(frame.drawing, (Drawing{{P(1, 2), P(3, 4)}}));
  EXPECT_EQ(frame.pointCount, 2);
  // When playing ends in text mode, the firing carries the text mode's end message.
  live.control.playing = false;
  EXPECT_STREQ(model.FirePreview(live, std::chrono::milliseconds{10}, frame).endMessage,
               kQuickTextOverText);
}

TEST(QuickPreviewFrame, ModesTurnTheirFramesIntoThePicture) {
  // ILDA copies keep y upwards; the segment player's lines hold sent coordinates.
  const Drawing ilda = IldaPreviewDrawing({{P(10, 0), P(20, 255)}});
  // y becomes 255 - y, so 0 and 255 swap, while x is left as it is.
  EXPECT_EQ(ilda, (Drawing{{P(10, 255), P(20, 0)}}));
  // The first two numbers of each |-ended record come back as 255 minus them, with 300 ending at
  // 0; the trailing x after the last | adds nothing.
  const Drawing segment =
      SegmentPreviewDrawing({"0,5,0,2,0,1|255,300,0,2,0,0|", "10,20,0,1,0,0|x"});
  EXPECT_EQ(segment, (Drawing{{P(255, 250, 0, 2, 1), P(0, 0, 0, 2)}, {P(245, 235, 0, 1)}}));

  RecordingCanvas canvas;
  DrawQuickThumbnail(canvas, {{P(0, 0, 0, 4, 1), P(255, 128)}}, true);
  using Op = RecordingCanvas::Op;
  const std::vector<RecordingCanvas::Call> strokes = canvas.Strokes();
  ASSERT_EQ(strokes.size(), 6u);
  EXPECT_EQ(strokes[0], (RecordingCanvas::Call{Op::kFill, 0, 0, 64, 64, 0}));
  // (255, 128) at quarter scale is (63, 32).
  EXPECT_EQ(strokes[3], (RecordingCanvas::Call{Op::kLine, 63, 32}));  // quarter scale
  // With the last argument true, the thumbnail ends with two nested outlines.
  EXPECT_EQ(strokes[4], (RecordingCanvas::Call{Op::kRectangle, 0, 0, 64, 64}));
  EXPECT_EQ(strokes[5], (RecordingCanvas::Call{Op::kRectangle, 1, 1, 63, 63}));
}

}  // namespace
}  // namespace ravix
