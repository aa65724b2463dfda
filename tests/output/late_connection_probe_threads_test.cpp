#include "output/late_connection_probe.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "output/simulated_driver.hpp"

namespace ravix {
namespace {

// A controller that holds the probe's first transfer until the test lets it
// go: the window's timer must not wait for it.
TEST(LateConnectionProbeThreads, TheTimerNeverWaitsForTheTransfers) {
  SimulatedDriver driver(1);
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  driver.SetObserver([&](int, const ControllerEvent&) {
    std::unique_lock lock(mutex);
    released.wait_for(lock, std::chrono::seconds(3), [&] { return release; });
  });
  const ControllerBus bus(driver, std::chrono::microseconds{0});
  LiveState live;
  FoundDevices found;
  LateConnectionProbe probe(bus);

  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(probe.Run(live, found));
  found = {};
  EXPECT_FALSE(probe.Run(live, found));  // still sending: no second probe
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  {
    const std::lock_guard lock(mutex);
    release = true;
  }
  released.notify_all();
  probe.WaitForTransfers();
  EXPECT_EQ(driver.WriteCount(0), 2u);
}

}  // namespace
}  // namespace ravix
