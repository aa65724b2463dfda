#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "drawing/drawing_playback.hpp"
#include "live/rolling_text_player.hpp"
#include "output/play_control.hpp"
#include "output/simulated_driver.hpp"
#include "segments/segment_player.hpp"
#include "support/points.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using namespace std::chrono_literals;
using testing::P;
using testing::TempFolder;
using testing::WriteText;

// No controller is plugged in: every open fails, and is counted.
class AbsentControllers : public ControllerDriver {
 public:
  std::vector<NumberedDevice> ListDevices() override { return {}; }
  std::unique_ptr<ControllerHandle> Open(int) override {
    ++opens;
    return nullptr;
  }
  std::atomic<int> opens{0};
};

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The CPU time the process used while `loop` played for `duration`.
double CpuWhilePlaying(PlayHost& host, PlayLoop loop, std::chrono::milliseconds duration) {
  const double before = ProcessCpuSeconds();
  EXPECT_TRUE(host.StartPlay(std::move(loop)));
  std::this_thread::sleep_for(duration);
  const double used = ProcessCpuSeconds() - before;
  EXPECT_TRUE(host.StopAndWait());
  return used;
}

TEST(PlayerWaits, PassesThatSendNothingDoNotSpin) {
  LiveState live;
  live.control.loopPlay = true;
  SimulatedDriver driver(1);
  const ControllerBus bus(driver, 0us);
  PlayHost host(live, bus);

  // Segments whose passes send nothing: no rows, or rows without time.
  for (const std::vector<TSectionRecord>& rows :
       {std::vector<TSectionRecord>{},
        std::vector<TSectionRecord>{TSectionRecord{"0", -1, "null", 257, Drawing{{P(1, 1)}}},
                                    TSectionRecord{"1", -5, "null", 257, Drawing{}}}}) {
    auto job = std::make_shared<SegmentPlayJob>();
    job->rows = rows;
    job->channel = std::make_shared<SegmentPlayChannel>();
    EXPECT_LT(CpuWhilePlaying(host, SegmentEditPlayLoop(job), 400ms), 0.1) << rows.size();
  }

  // Rolling text with "Rolling step" 0 and "Stay time" 0 never moves on.
  auto text = std::make_shared<RollingTextJob>();
  text->objects = Drawing(3, DrawingObject{P(0, 0)});
  text->quick = std::make_shared<QuickPlayChannel>();
  text->text = std::make_shared<RollingTextChannel>();
  text->text->rollStep = 0;
  text->text->stayTicks = 0;
  EXPECT_LT(CpuWhilePlaying(host, HorizontalTextLoop(text), 400ms), 0.1);
  EXPECT_LT(CpuWhilePlaying(host, VerticalTextLoop(text), 400ms), 0.1);
}

// A stop ends a play long before a player's waits would; the margin is for a
// loaded machine (the wake itself is timed against a long wait below).
constexpr auto kPromptStop = 250ms;

TEST(PlayerWaits, AStopOrATickEndsALongWaitAtOnce) {
  PlayControl control;
  std::atomic<bool> tick{false};
  for (const bool byStop : {false, true}) {
    const auto start = std::chrono::steady_clock::now();
    std::jthread waiter([&] {
      if (byStop)
        WaitUnlessStopped(control, 30s);
      else
        PlayerWait(control, 30000ms, [&] { return tick.load(); });
    });
    std::this_thread::sleep_for(20ms);
    if (byStop)
      StopPlay(control);
    else
      RaiseTick(control, tick);
    waiter.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s) << byStop;
  }
}

TEST(PlayerWaits, WithNoControllerAPlayerWaitsAndAStopWakesItAtOnce) {
  LiveState live;
  AbsentControllers driver;
  const ControllerBus bus(driver, kTransferPause);
  PlayHost host(live, bus);
  live.devices.SetMasterDevice("ezusb-0");

  // The drawing playback has no clock: a frame no controller took is followed
  // by an idle wait rather than by the next frame after the transfer pause.
  ASSERT_TRUE(host.StartPlay(DrawingPlaybackLoop(Drawing{{P(1, 1), P(9, 9)}}, nullptr)));
  std::this_thread::sleep_for(300ms);
  const auto stopAt = std::chrono::steady_clock::now();
  ASSERT_TRUE(host.StopAndWait());
  EXPECT_LT(std::chrono::steady_clock::now() - stopAt, kPromptStop);
  EXPECT_LE(driver.opens, 300 / kIdlePassWait.count() + 2);

  // A segment row waits for the next tick; with none coming, the stop ends
  // the wait at once.
  driver.opens = 0;
  auto job = std::make_shared<SegmentPlayJob>();
  job->rows = {TSectionRecord{"0", 1000, "null", 257, Drawing{{P(1, 1)}}}};
  job->channel = std::make_shared<SegmentPlayChannel>();
  ASSERT_TRUE(host.StartPlay(SegmentEditPlayLoop(job)));
  std::this_thread::sleep_for(200ms);
  EXPECT_LE(driver.opens, 200 / kPlayerWaitLimit.count() + 3);
  const auto secondStop = std::chrono::steady_clock::now();
  ASSERT_TRUE(host.StopAndWait());
  EXPECT_LT(std::chrono::steady_clock::now() - secondStop, kPromptStop);
}

TEST(PlayerWaits, ASegmentWaitsForThePreviewWhenATickComesBeforeIt) {
  LiveState live;
  AbsentControllers driver;
  const ControllerBus bus(driver, kTransferPause);
  PlayHost host(live, bus);
  live.devices.SetMasterDevice("ezusb-0");
  auto job = std::make_shared<SegmentPlayJob>();
  job->rows = {TSectionRecord{"0", 1000, "null", 257, Drawing{{P(1, 1)}}}};
  job->channel = std::make_shared<SegmentPlayChannel>();
  ASSERT_TRUE(host.StartPlay(SegmentEditPlayLoop(job)));
  std::this_thread::sleep_for(50ms);

  // A tick while the preview has yet to take the first frame: the player can
  // build nothing until it does, and must not send again and again meanwhile.
  driver.opens = 0;
  RaiseTick(live.control, job->channel->tick);
  std::this_thread::sleep_for(200ms);
  EXPECT_LE(driver.opens, 200 / kPlayerWaitLimit.count() + 2);
  ASSERT_TRUE(host.StopAndWait());
}

TEST(PlayerWaits, TheSegmentPlayKeepsTheMusicItStarted) {
  TempFolder folder;
  const auto program = folder / "player";
  WriteText(program, "#!/bin/sh\nexec sleep 60\n");
  chmod(program.c_str(), 0755);
  WriteText(folder / "song.mp3", "");
  LiveState live;
  SimulatedDriver driver(1);
  const ControllerBus bus(driver, 0us);
  PlayHost host(live, bus);
  const auto channel = std::make_shared<SegmentPlayChannel>();

  // A first play runs, so that the start has one to stop.
  auto first = std::make_shared<SegmentPlayJob>();
  first->channel = channel;
  ASSERT_TRUE(host.StartPlay(SegmentEditPlayLoop(first)));
  ASSERT_TRUE(StartSegmentPlay(host, live, {}, channel, MediaPlayer::AtPath(program),
                               folder / "song.mp3", nullptr));
  const pid_t music = live.control.musicProcess;
  ASSERT_GT(music, 0) << "the start ended the music it had just started";
  EXPECT_EQ(kill(music, 0), 0);
  StopPlay(live.control);
  EXPECT_EQ(live.control.musicProcess, 0);
}

}  // namespace
}  // namespace ravix
