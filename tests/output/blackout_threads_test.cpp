/*
 * Tests that Blackout stops a running play thread and darkens every controller the bus found, not
 * only the master that was playing. PlayLitPoint keeps one lit record going until the stop flag is
 * set. The test then checks the layout of DarkFrame and that each of the three simulated
 * controllers ended on it, sent on the output pipe.
 */
#include "output/blackout.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "output/device_output.hpp"
#include "output/frame_encoder.hpp"
#include "output/simulated_driver.hpp"

namespace ravix {
namespace {

using namespace std::chrono_literals;

// A lit point, sent over and over until the loop is stopped.
void PlayLitPoint(const PlayContext& context) {
  // A single device record, lit because its first byte is not 0.
  const std::vector<std::uint8_t> lit = {15, 0, 10, 10};
  while (!context.live.control.stopRequested.load(std::memory_order_relaxed)) {
    SendFrame(context.bus, context.live, lit);
    // The wait ends early once a stop is requested, so the loop ends soon after Blackout.
    WaitUnlessStopped(context.live.control, 1ms);
  }
}

TEST(Blackout, StopsThePlayAndDarkensEveryControllerFound) {
  SimulatedDriver driver(3);
  ControllerBus bus(driver, 0us);
  LiveState live;
  live.devices.SetMasterDevice("ezusb-0");  // only the master plays
  PlayHost host(live, bus);
  ASSERT_TRUE(host.StartPlay(PlayLitPoint).ok());
  // Three writes show that the play thread is running before the blackout.
  while (driver.WriteCount(0) < 3)
    std::this_thread::sleep_for(1ms);

  // The scan finds all three simulated controllers, including the two that never played.
  Blackout(host, live, bus, bus.ScanDevices());
  EXPECT_FALSE(host.Running());
  EXPECT_TRUE(live.control.stopRequested);

  const std::vector<std::uint8_t> dark = DarkFrame();
  ASSERT_EQ(dark.size(), kDarkFramePoints * kDeviceRecordBytes);
  // Every dark record is unlit, blanked and placed at the centre in both position bytes.
  for (std::size_t at = 0; at < dark.size(); at += kDeviceRecordBytes) {
    EXPECT_EQ(dark[at], 0) << "unlit";
    EXPECT_EQ(dark[at + 1] & 1, 1) << "blanked";
    EXPECT_EQ(dark[at + 2], kDarkFrameCentre);
    EXPECT_EQ(dark[at + 3], kDarkFrameCentre);
  }
  // Each controller's last event must be the dark frame, sent on the output pipe.
  for (int n = 0; n < 3; ++n) {
    const std::vector<ControllerEvent> events = driver.Events(n);
    ASSERT_FALSE(events.empty()) << n;
    EXPECT_EQ(events.back().bytes, dark) << n;
    EXPECT_EQ(events.back().pipe, live.settings.outputPipe) << n;
  }
}

}  // namespace
}  // namespace ravix
