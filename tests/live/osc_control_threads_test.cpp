#include <gtest/gtest.h>
#include <lo/lo.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "demo/demo_workspace.hpp"
#include "live/control_console.hpp"
#include "live/osc_listener.hpp"
#include "live/pages_console.hpp"
#include "output/simulated_driver.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The demo workspace's page played on one simulated controller that takes
// frames at the scan rate, with OSC on a free port of 127.0.0.1 and the
// window's tick on its own thread. The test's thread is the consumer.
class OscRig {
 public:
  OscRig() {
    EXPECT_TRUE(demoMade);
    live.devices.SetMasterDevice("ezusb-0");
    driver.SetObserver([this](int, const ControllerEvent& e) {
      if (e.kind != ControllerEvent::Kind::kBulkWrite || e.bytes.size() <= 2)
        return;  // control messages
      std::lock_guard lock(mutex);
      ++frames;
      lastFrame = e.bytes;
      changed.notify_all();
    });
    EXPECT_TRUE(osc.Start(0, false).ok());
    target = lo_address_new("127.0.0.1", std::to_string(osc.port()).c_str());
  }
  ~OscRig() {
    StopPlay(live.control);
    host.StopAndWait();
    lo_address_free(target);
  }

  // Runs what waits in the queue, as the desktop's timer or the command
  // line's loop does, until `done` holds or 5 s passed.
  template <typename Done>
  bool RunUntil(Done done) {
    const auto deadline = Clock::now() + 5s;
    while (Clock::now() < deadline) {
      queue.WaitFor(5ms);
      for (ControlAction& action : queue.TakeActions())
        RunControlAction(action, live, console);
      if (done())
        return true;
    }
    return false;
  }
  int Frames() {
    std::lock_guard lock(mutex);
    return frames;
  }
  bool WaitForFrames(int count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 5s, [&] { return frames >= count; });
  }
  // True when some point of the last frame is lit.
  bool LastFrameLit() {
    std::lock_guard lock(mutex);
    for (std::size_t i = 0; i + 3 < lastFrame.size(); i += 4) {
      if (lastFrame[i] != 0)
        return true;
    }
    return false;
  }

  testing::TempFolder folder;
  const bool demoMade = CreateDemoWorkspace(folder.path(), nullptr).status.ok();
  SimulatedDriver driver{1, /*paceWrites=*/true};
  ControllerBus bus{driver, kTransferPause};
  LiveState live;
  PlayHost host{live, bus};
  PagesConsole console{Workspace(folder.path()), live, host, {}};
  ControlQueue queue;
  OscListener osc{queue};
  lo_address target = nullptr;

 private:
  std::mutex mutex;
  std::condition_variable changed;
  int frames = 0;
  std::vector<std::uint8_t> lastFrame;
};

// The page player's tick timer, every 5 ms.
class TickThread {
 public:
  explicit TickThread(PlayControl& control, std::atomic<bool>& tick)
      : thread_([&](std::stop_token stop) {
          while (!stop.stop_requested()) {
            RaiseTick(control, tick);
            std::this_thread::sleep_for(5ms);
          }
        }) {}

 private:
  std::jthread thread_;
};

std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total = 0, resident = 0;
  statm >> total >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST(OscControl, ASlotPlaysTheBrightnessReachesTheNextFrameAndStopEndsThePlay) {
  OscRig rig;
  TickThread tick(rig.live.control, rig.console.channel()->segmentTick);
  lo_send(rig.target, "/ravix/loop", "i", 1);
  lo_send(rig.target, "/ravix/pages/slot", "i", 1);
  ASSERT_TRUE(rig.RunUntil([&] { return rig.host.Running(); }));
  ASSERT_TRUE(rig.WaitForFrames(rig.Frames() + 3));
  EXPECT_TRUE(rig.LastFrameLit());

  lo_send(rig.target, "/ravix/setting/brightness", "f", 0.0f);
  ASSERT_TRUE(rig.RunUntil([&] { return rig.live.settings.brightness.load() == 0; }));
  // The frame on its way when the value changed may still be lit.
  ASSERT_TRUE(rig.WaitForFrames(rig.Frames() + 2));
  EXPECT_FALSE(rig.LastFrameLit());

  lo_send(rig.target, "/ravix/stop", "");
  ASSERT_TRUE(rig.RunUntil([&] { return !rig.host.Running(); }));
  const int frames = rig.Frames();
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(rig.Frames(), frames);
}

TEST(OscControl, AFloodNeitherStallsThePlayerNorGrowsMemory) {
  OscRig rig;
  TickThread tick(rig.live.control, rig.console.channel()->segmentTick);
  rig.live.control.loopPlay = true;
  lo_send(rig.target, "/ravix/pages/slot", "i", 1);
  ASSERT_TRUE(rig.RunUntil([&] { return rig.host.Running(); }));
  const auto FramesIn = [&](std::chrono::milliseconds period) {
    const int before = rig.Frames();
    rig.RunUntil([end = Clock::now() + period] { return Clock::now() >= end; });
    return rig.Frames() - before;
  };
  const int normal = FramesIn(500ms);
  ASSERT_GT(normal, 10);
  [[maybe_unused]] const std::size_t residentBefore = ResidentBytes();

  constexpr int kFlood = 100'000;
  std::jthread sender([&] {
    const auto start = Clock::now();
    for (int i = 0; i < kFlood; ++i) {
      lo_send(rig.target, "/ravix/setting/brightness", "f", static_cast<float>(i % 50) / 100);
      if (i % 1000 == 999)  // 100,000 in one second
        std::this_thread::sleep_until(start + (i + 1) * 10us);
    }
  });
  const int duringFlood = FramesIn(1000ms);
  sender.join();
  const int after = FramesIn(500ms);

  EXPECT_LT(rig.live.settings.brightness.load(), 100);  // the flood came through
  // The sender and the listener take a core each meanwhile: slower, never stalled.
  EXPECT_GT(duringFlood, normal / 4);
  EXPECT_GT(after, normal / 2);  // at its rate again
#ifndef __SANITIZE_ADDRESS__     // AddressSanitizer keeps freed memory in quarantine
  EXPECT_LT(ResidentBytes(), residentBefore + 4 * 1024 * 1024);
#endif
}

}  // namespace
}  // namespace ravix
