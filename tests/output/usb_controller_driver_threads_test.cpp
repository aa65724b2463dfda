#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "output/controller_bus.hpp"
#include "output/usb_controller_driver.hpp"
#include "support/fake_usb_bus.hpp"

namespace ravix {
namespace {

// Two show tracks sending to one controller: each write opens the controller
// and claims its interface, and a second claim while the first is held would
// fail. The writes take turns and none is lost.
TEST(UsbControllerDriverThreads, TwoSendersToOneControllerLoseNoWrite) {
  auto owned = std::make_unique<testing::FakeUsbBus>();
  testing::FakeUsbBus& usb = *owned;
  const int controller = usb.Plug({1, {1}}, kControllerVendorId, kControllerProductId);
  usb.SetWriteTime(std::chrono::microseconds{300});
  UsbControllerDriver driver(std::move(owned));
  const ControllerBus bus(driver, std::chrono::microseconds{0});

  constexpr int kWritesEach = 40;
  std::atomic<int> failed = 0;
  {
    std::vector<std::jthread> tracks;
    for (std::uint8_t track = 0; track < 2; ++track) {
      tracks.emplace_back([&, track] {
        const std::vector<std::uint8_t> frame(16, track);
        for (int i = 0; i < kWritesEach; ++i)
          failed += bus.DeviceBulkWrite(frame, "ezusb-0", 0) ? 0 : 1;
      });
    }
  }
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(usb.SeenBy(controller).writes.size(), 2u * kWritesEach);
}

}  // namespace
}  // namespace ravix
