/*
 * Runs each live player on its own thread through PlayHost to a SimulatedDriver; Rig's observer
 * counts point-data writes and keeps the last one as hex. TickThread stands in for a window timer
 * by raising an atomic flag that the player reads. Each test starts a play, waits for frames,
 * changes shared channel values while it plays, checks the output bytes, and ends with
 * StopAndWait.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "live/quick_pages_player.hpp"
#include "live/quick_play_model.hpp"
#include "live/quick_play_timers.hpp"
#include "live/quick_player.hpp"
#include "live/quick_segment_play.hpp"
#include "live/rolling_text_player.hpp"
#include "output/frame_capture.hpp"
#include "output/play_host.hpp"
#include "output/simulated_driver.hpp"
#include "support/fake_glyph_source.hpp"
#include "support/points.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using namespace std::chrono_literals;
using testing::P;

// Counts the point data writes the master receives, across threads.
struct Rig {
  // The observer runs on the driver's thread, so every field it touches is guarded by the mutex.
  // Two-byte writes are control messages and are not counted as frames.
  Rig() {
    live.devices.SetMasterDevice("ezusb-0");
    driver.SetObserver([this](int, const ControllerEvent& e) {
      std::lock_guard lock(mutex);
      if (e.bytes.size() != 2)
        ++frames;
      last = LowerHex(e.bytes);
      changed.notify_all();
    });
  }
  // The target is relative to the count at the call. After 10 s the wait gives up and returns
  // false.
  bool WaitForFrames(int more) {
    std::unique_lock lock(mutex);
    const int target = frames + more;
    return changed.wait_for(lock, 10s, [&] { return frames >= target; });
  }
  int Frames() {
    std::lock_guard lock(mutex);
    return frames;
  }
  std::string Last() {
    std::lock_guard lock(mutex);
    return last;
  }

  std::mutex mutex;
  std::condition_variable changed;
  int frames = 0;
  std::string last;
  SimulatedDriver driver{1};
  ControllerBus bus{driver, 200us};
  LiveState live;
};

// The window's timer, on its own thread: raises `tick` every millisecond.
class TickThread {
 public:
  // The jthread requests a stop and joins on destruction, so each timer ends with the scope that
  // holds it.
  explicit TickThread(std::atomic<bool>& tick)
      : thread_([&tick](std::stop_token stop) {
          while (!stop.stop_requested()) {
            // Relaxed ordering suffices because only the flag itself is passed.
            tick.store(true, std::memory_order_relaxed);
            std::this_thread::sleep_for(1ms);
          }
        }) {}

 private:
  std::jthread thread_;
};

TEST(LivePlayers, QuickPlaySlidersMovedWhilePlayingReachTheOutput) {
  Rig rig;
  PlayHost host(rig.live, rig.bus);
  auto job = std::make_shared<QuickPlayJob>();
  job->drawing = {{P(10, 10, 0, 1)}};
  job->channel = std::make_shared<QuickPlayChannel>();
  std::vector<std::string> status;
  ASSERT_TRUE(StartQuickPlay(host, rig.live, job, QuickPlayMode::kDrawing, {},
                             [&](const std::string& s) { status.push_back(s); }));
  EXPECT_EQ(status, (std::vector<std::string>{kQuickDrawingStartText}));
  ASSERT_TRUE(rig.WaitForFrames(2));
  EXPECT_EQ(rig.Last(), "0f00f2f2");                       // (10, 10) mirrored by the turns at rest
  // One step of the horizontal slider moves x from 0xf2 to 0xee, 242 to 238, on the next frames.
  job->channel->Slider(QuickSlider::kHorizontalMove) = 1;  // moves x down by 4
  ASSERT_TRUE(rig.WaitForFrames(3));
  EXPECT_EQ(rig.Last(), "0f00eef2");
  ASSERT_TRUE(host.StopAndWait());
  // Once the play has stopped, a preview firing asks for no further firing and reports the end
  // text.
  const QuickPreviewFiring end = FireQuickPreview(QuickPlayMode::kDrawing, rig.live, 100ms, {});
  EXPECT_FALSE(end.again);
  EXPECT_STREQ(end.endMessage, kQuickDrawingOverText);
}

TEST(LivePlayers, QuickPlaySegmentModeRunsTheSegmentPlayerOnTheWindowsValues) {
  Rig rig;
  PlayHost host(rig.live, rig.bus);
  QuickPlayChannel quick;
  // StartQuickSegmentPlay copies the window's colour mode and point setting into the segment
  // channel, as the next two checks show.
  quick.colourMode = 2;  // red for every lit point
  quick.point = true;
  auto segment = std::make_shared<SegmentPlayChannel>();
  TSectionRecord row;
  row.drawingKey = "0";
  row.time = 1000;
  row.effectName = "null";
  row.colour = kColourModeAuto;
  row.objects = Drawing{{P(10, 10, 0, 4)}};
  PlayButtons buttons;
  buttons.loop = true;
  ASSERT_TRUE(StartQuickSegmentPlay(host, rig.live, {row}, quick, segment, buttons));
  EXPECT_EQ(segment->selectedColour, 2);
  EXPECT_TRUE(segment->pointOverride);
  {
    // Frames need both the tick and the preview firing that hands each frame back. Both threads
    // are joined at the end of this scope, before the play is stopped.
    TickThread timer(segment->tick);
    // The preview timer hands each frame back to the player.
    std::jthread preview([&](std::stop_token stop) {
      while (!stop.stop_requested()) {
        FireQuickPreview(QuickPlayMode::kSegment, rig.live, 10ms, {});
        std::this_thread::sleep_for(1ms);
      }
    });
    ASSERT_TRUE(rig.WaitForFrames(5));
  }
  ASSERT_TRUE(host.StopAndWait());
  EXPECT_FALSE(rig.live.control.playing);
}

TEST(LivePlayers, QuickPlayModelPlaysTheCurrentFileOfItsMode) {
  Rig rig;
  PlayHost host(rig.live, rig.bus);
  testing::TempFolder root;
  std::filesystem::create_directories(root.path() / kDrawingFolder);
  testing::WriteBytes(root.path() / kDrawingFolder / "a.ddr", Bytes{7, 9, 0, 4, 0});
  QuickPlayModel model{Workspace(root.path())};
  model.mode = QuickPlayMode::kIlda;
  // Play succeeds without starting anything while the ILDA mode has no file. After the thumbnail
  // click it plays the drawing at (7, 9).
  ASSERT_TRUE(model.Play(host, rig.live, {}, {}).ok());  // no ILDA file: nothing starts
  EXPECT_FALSE(host.Running());
  model.ClickThumbnail(0);
  ASSERT_TRUE(model.Play(host, rig.live, {}, {}).ok());
  ASSERT_TRUE(rig.WaitForFrames(2));
  EXPECT_EQ(rig.Last(), "0500f5f3");  // (7, 9) mirrored by the turns at rest
  ASSERT_TRUE(model.playing());
  EXPECT_EQ(model.playing()->drawing.size(), 1u);
  ASSERT_TRUE(host.StopAndWait());
}

TEST(LivePlayers, QuickIldaPlayRunsThroughOnTheFrameTimer) {
  Rig rig;
  PlayHost host(rig.live, rig.bus);
  TILDAimage image;
  image.frames.resize(3);
  for (TILDAframe& frame : image.frames)
    frame.points = {P(0, 0, 0, 1)};
  auto job = std::make_shared<QuickPlayJob>();
  job->frames = MakeQuickIldaCopy(image);
  job->channel = std::make_shared<QuickPlayChannel>();
  ASSERT_TRUE(StartQuickPlay(host, rig.live, job, QuickPlayMode::kIlda, {}, {}));
  {
    // Without loop, the three frames run once and the play ends by itself; the loop polls for up
    // to 10 s.
    TickThread timer(job->channel->frameTick);
    for (int i = 0; i < 2000 && host.Running(); ++i)
      std::this_thread::sleep_for(5ms);
  }
  // Without loop the play has ended by itself after the last frame.
  EXPECT_FALSE(host.Running());
  EXPECT_FALSE(rig.live.control.playing);
  EXPECT_GE(rig.Frames(), 3);
}

TEST(LivePlayers, PagePlayLoopsUntilStopped) {
  Rig rig;
  PlayHost host(rig.live, rig.bus);
  testing::TempFolder folder;
  testing::WriteText(folder / "a.ilf",
                     "[DrawingList]\r\nDrawingName=0\r\n1,1,0,4,0,128|\r\n"
                     "DrawingName=1\r\n2,2,0,4,0,128|\r\n");
  auto channel = std::make_shared<PagesPlayChannel>();
  std::shared_ptr<const FrameList> frames;
  std::vector<std::string> messages;
  PlayButtons buttons;
  buttons.loop = true;
  ASSERT_TRUE(StartPagesPlay(host, rig.live, folder / "a.ilf", channel, buttons, frames,
                             [&](const std::string& m) { messages.push_back(m); }));
  ASSERT_TRUE(frames);
  EXPECT_EQ(frames->size(), 2u);
  EXPECT_EQ(messages, (std::vector<std::string>{kPagesPlayStartText}));
  {
    // Looped page play keeps producing frames, and the display firing is called from this thread
    // while the player runs.
    TickThread timer(channel->segmentTick);
    ASSERT_TRUE(rig.WaitForFrames(30));
    for (int i = 0; i < 20; ++i)
      FirePagesDisplay(rig.live, *channel);
  }
  ASSERT_TRUE(host.StopAndWait());
  // After the stop the display firing asks for no further firing.
  EXPECT_FALSE(FirePagesDisplay(rig.live, *channel).again);
}

TEST(LivePlayers, RollingTextReadsItsParametersWhilePlaying) {
  Rig rig;
  PlayHost host(rig.live, rig.bus);
  testing::FakeGlyphSource font;
  font.reference = GlyphMetrics{128, 0, 0};
  font.glyphs['A'] = {{{10, 10}, {}}};
  auto quick = std::make_shared<QuickPlayChannel>();
  auto text = std::make_shared<RollingTextChannel>();
  const std::vector<std::string> lines = {"AAAA"};
  PlayButtons buttons;
  buttons.loop = true;
  ASSERT_TRUE(StartTextPlay(host, rig.live, lines, font, quick, text, false, buttons, {}));
  {
    TickThread timer(quick->frameTick);
    ASSERT_TRUE(rig.WaitForFrames(20));
    EXPECT_TRUE(rig.live.control.settingsChanged);  // each frame announced to the preview
    // Roll step and window count are changed on the shared channel while playing, and the player
    // reads them on the following frames.
    text->rollStep = 40;
    text->windowCount = 2;
    ASSERT_TRUE(rig.WaitForFrames(20));
    EXPECT_FALSE(quick->TextFrame().empty());
  }
  ASSERT_TRUE(host.StopAndWait());
  // The same channels are started again with the other flag value, and that play must also produce
  // frames and stop.
  ASSERT_TRUE(StartTextPlay(host, rig.live, lines, font, quick, text, true, buttons, {}));
  {
    TickThread timer(quick->frameTick);
    ASSERT_TRUE(rig.WaitForFrames(20));
  }
  ASSERT_TRUE(host.StopAndWait());
  EXPECT_FALSE(rig.live.control.playing);
}

}  // namespace
}  // namespace ravix
