/*
 * Tests UsbControllerDriver on a fake USB bus: which devices get an ezusb name, how a name stays
 * tied to the port where its controller was first seen, that devices of another identity are never
 * opened or claimed, and which endpoints accept writes. The fixture gives the FakeUsbBus to the
 * driver but keeps a raw pointer to it, so each test can read what a plugged device saw. Every
 * write goes through a ControllerBus built on the driver.
 */
#include "output/usb_controller_driver.hpp"

#include <gtest/gtest.h>

#include "output/controller_bus.hpp"
#include "support/fake_usb_bus.hpp"

namespace ravix {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Names = std::vector<std::string>;
using WriteLog = std::vector<std::pair<std::uint8_t, Bytes>>;
using testing::FakeUsbBus;

constexpr std::uint16_t kStickVendor = 0x0781;
constexpr std::uint16_t kStickProduct = 0x5567;

class UsbControllerDriverTest : public ::testing::Test {
 protected:
  UsbControllerDriverTest() {
    auto owned = std::make_unique<FakeUsbBus>();
    // The pointer is taken before the move, because the unique_ptr is empty afterwards. The driver
    // then owns the bus, so the pointer stays valid for as long as driver lives.
    usb = owned.get();
    driver = std::make_unique<UsbControllerDriver>(std::move(owned));
  }

  int PlugController(UsbLocation location) {
    return usb->Plug(std::move(location), kControllerVendorId, kControllerProductId);
  }
  int PlugStick(UsbLocation location) {
    return usb->Plug(std::move(location), kStickVendor, kStickProduct);
  }
  // A one-byte write to pipe 0 of the named device; the write logs below show that pipe 0 lands on
  // endpoint 0x01.
  bool Send(const std::string& name, std::uint8_t byte) {
    return bus().DeviceBulkWrite(Bytes{byte}, name, 0);
  }
  std::size_t Writes(int id) const { return usb->SeenBy(id).writes.size(); }
  // A new ControllerBus is built on every call, so any name that persists from one call to the
  // next is held by the driver or the bus beneath it.
  ControllerBus bus() const { return ControllerBus(*driver, std::chrono::microseconds{0}); }

  FakeUsbBus* usb = nullptr;
  std::unique_ptr<UsbControllerDriver> driver;
};

TEST_F(UsbControllerDriverTest, ANameFollowsItsControllerAndNeverReachesAnotherDevice) {
  // The stick comes first in bus order, yet the controller is named ezusb-0: only controllers are
  // counted.
  const int stick = PlugStick({1, {1}});  // plugged in before the controller
  const int controller = PlugController({1, {2}});
  EXPECT_EQ(bus().ScanDevices().driverNames, Names{"ezusb-0"});
  EXPECT_TRUE(Send("ezusb-0", 1));
  EXPECT_FALSE(Send("ezusb-1", 1));

  // Devices coming before it in bus order move nothing.
  const int earlierStick = PlugStick({1, {0}});
  // This controller's port {1, {1, 4}} comes ahead of {1, {2}} in bus order, yet it takes the next
  // name, ezusb-1, and ezusb-0 stays with the first controller.
  const int second = PlugController({1, {1, 4}});
  EXPECT_EQ(bus().ScanDevices().driverNames, (Names{"ezusb-0", "ezusb-1"}));
  EXPECT_TRUE(Send("ezusb-0", 2));
  EXPECT_TRUE(Send("ezusb-1", 3));
  // Writes 1 and 2 both reached endpoint 0x01 of the first controller; write 3 went only to the
  // second.
  EXPECT_EQ(usb->SeenBy(controller).writes, (WriteLog{{0x01, {1}}, {0x01, {2}}}));
  EXPECT_EQ(usb->SeenBy(second).writes.size(), 1u);

  // Unplugged, another device at its port: the name stops.
  usb->Unplug(controller);
  // The stick now sits at the freed port {1, {2}} and must not inherit ezusb-0.
  const int intruder = PlugStick({1, {2}});
  EXPECT_FALSE(Send("ezusb-0", 4));
  EXPECT_EQ(bus().ScanDevices().driverNames, Names{"ezusb-1"});

  // Replugged at another port: a new name; the old one still stops.
  const int moved = PlugController({2, {3}});
  // Names are not reused: the replugged controller gets ezusb-2, and ezusb-1 keeps its name.
  EXPECT_EQ(bus().ScanDevices().driverNames, (Names{"ezusb-1", "ezusb-2"}));
  EXPECT_FALSE(Send("ezusb-0", 5));
  EXPECT_TRUE(Send("ezusb-2", 6));
  EXPECT_EQ(Writes(moved), 1u);

  // Back at its first port: the first name follows it again.
  usb->Unplug(intruder);
  const int back = PlugController({1, {2}});
  EXPECT_TRUE(Send("ezusb-0", 7));
  EXPECT_EQ(Writes(back), 1u);

  // None of the three sticks was opened or claimed, not even the intruder at the named port.
  for (const int other : {stick, earlierStick, intruder}) {
    const FakeUsbBus::Seen seen = usb->SeenBy(other);
    EXPECT_EQ(seen.opens, 0) << other;
    EXPECT_EQ(seen.claims, 0) << other;
  }
}

TEST_F(UsbControllerDriverTest, ADeviceWithAnotherIdentityIsNeverOpened) {
  // near matches the vendor but not the product, and wrongVendor matches the product but not the
  // vendor; the scan skips both.
  const int near = usb->Plug({1, {1}}, kControllerVendorId, 0x6667);
  const int wrongVendor = usb->Plug({1, {2}}, 0x9998, kControllerProductId);
  EXPECT_TRUE(bus().ScanDevices().empty());
  // Every device number up to kDeviceNumberCount is tried directly with Open.
  for (int n = 0; n < kDeviceNumberCount; ++n)
    EXPECT_EQ(driver->Open(n), nullptr) << n;
  EXPECT_EQ(usb->SeenBy(near).opens, 0);
  EXPECT_EQ(usb->SeenBy(wrongVendor).opens, 0);
}

// Pipes 0 and 2 map to the OUT endpoints 0x01 and 0x02. Pipe 1 is the IN endpoint 0x81 and pipe 3
// does not exist, so writes to either are refused.
TEST_F(UsbControllerDriverTest, PipesOnInEndpointsAreRefused) {
  const int controller = PlugController({1, {1}});
  const Bytes frame = {1, 2, 3, 4};
  EXPECT_TRUE(bus().DeviceBulkWrite(frame, "ezusb-0", 0));
  EXPECT_FALSE(bus().DeviceBulkWrite(frame, "ezusb-0", 1));  // IN 0x81
  EXPECT_TRUE(bus().DeviceBulkWrite(frame, "ezusb-0", 2));
  EXPECT_FALSE(bus().DeviceBulkWrite(frame, "ezusb-0", 3));  // no such endpoint
  // Aborting pipe 1 succeeds even though writing to it is refused; the log holds only the two
  // accepted frames.
  EXPECT_TRUE(bus().DeviceAbortPipe("ezusb-0", 1));
  EXPECT_EQ(usb->SeenBy(controller).writes, (WriteLog{{0x01, frame}, {0x02, frame}}));
}

}  // namespace
}  // namespace ravix
