/*
 * Tests the controller bus against a simulated driver. It covers conversion between driver and
 * display names, scan order and filtering by device identity, writes that fail on closed, failing
 * or unplugged devices, and the CPU hold as a pair of vendor requests. It also covers frame
 * controllers listed and reached beside the USB ones, the reset sequence of pipe aborts and CPU
 * hold, the simulated driver's pacing, its event observer and bounded record, and the libusb
 * driver with absent devices. The small helpers build the events the driver is expected to record.
 */
#include "output/controller_bus.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "output/device_names.hpp"
#include "output/device_output.hpp"
#include "output/device_reset.hpp"
#include "output/frame_controller_set.hpp"
#include "output/libusb_driver.hpp"
#include "output/live_state.hpp"
#include "output/simulated_driver.hpp"

namespace ravix {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Kind = ControllerEvent::Kind;

// Write, Abort and Cpu build the events the simulated driver is expected to record, so each test
// can compare whole lists.
ControllerEvent Write(std::uint32_t pipe, Bytes bytes) {
  return {Kind::kBulkWrite, pipe, std::move(bytes), {}};
}
ControllerEvent Abort(std::uint32_t pipe) {
  return {Kind::kAbortPipe, pipe, {}, {}};
}
ControllerEvent Cpu(std::uint8_t data) {
  return {Kind::kVendorRequest, 0, {}, CpuControlRequest(data)};
}

// DriverNameNumber accepts the prefix in any case and numbers 0 to 127 made only of digits, with
// no leading zero, sign or trailing characters.
TEST(DeviceNames, DriverNamesParseIgnoringCase) {
  EXPECT_EQ(DriverName(7), "ezusb-7");
  EXPECT_EQ(DisplayName(7), "Usb-7");
  EXPECT_EQ(DriverNameOfDisplayName("Usb-12"), "ezusb-12");
  struct Case {
    const char* name;
    std::optional<int> number;
  };
  for (const Case& c :
       {Case{"ezusb-0", 0}, Case{"ezUsb-3", 3}, Case{"EZUSB-127", 127}, Case{"ezusb-128", {}},
        Case{"ezusb-", {}}, Case{"", {}}, Case{"ezusb-07", {}}, Case{"ezusb-1x", {}},
        Case{"usb-1", {}}, Case{"ezusb--1", {}}}) {
    EXPECT_EQ(DriverNameNumber(c.name), c.number) << c.name;
  }
}

TEST(ControllerBus, ScanListsControllersInNumberOrder) {
  SimulatedDriver driver(0);
  const ControllerBus bus(driver, std::chrono::microseconds{0});
  EXPECT_TRUE(bus.ScanDevices().empty());

  // Plugging in any order still scans as 2, 5, 7. Device 4 is left out because its product id
  // differs. Device 5 is listed even though opening it fails.
  driver.SetPlugged(7, true);
  driver.SetPlugged(2, true);
  driver.SetPlugged(4, true);
  driver.SetIdentity(4, kControllerVendorId, 0x6667);
  driver.SetPlugged(5, true);
  driver.SetFailOpen(5, true);  // its descriptor is read without opening it
  const FoundDevices found = bus.ScanDevices();
  EXPECT_EQ(found.driverNames, (std::vector<std::string>{"ezusb-2", "ezusb-5", "ezusb-7"}));
  EXPECT_EQ(found.displayNames, (std::vector<std::string>{"Usb-2", "Usb-5", "Usb-7"}));
}

TEST(ControllerBus, FailingControllersReceiveNothing) {
  SimulatedDriver driver(3);
  const ControllerBus bus(driver, std::chrono::microseconds{0});
  const Bytes data = {1, 2, 3, 4};
  // An empty name fails. The write to pipe 6 is recorded with that pipe.
  EXPECT_FALSE(bus.DeviceBulkWrite(data, "", 0));
  EXPECT_TRUE(bus.DeviceBulkWrite(data, "ezusb-0", 6));
  // A device that fails to open, one that fails the write, and one that is unplugged all fail, and
  // none of them records an event.
  driver.SetFailOpen(1, true);
  EXPECT_FALSE(bus.DeviceBulkWrite(data, "ezusb-1", 0));
  driver.SetFailWrite(2, true);
  EXPECT_FALSE(bus.DeviceBulkWrite(data, "ezusb-2", 0));
  driver.SetPlugged(0, false);
  EXPECT_FALSE(bus.DeviceBulkWrite(data, "ezusb-0", 0));
  driver.SetPlugged(0, true);
  EXPECT_TRUE(bus.DeviceBulkWrite(data, "ezusb-0", 2));

  EXPECT_EQ(driver.Events(0), (std::vector<ControllerEvent>{Write(6, data), Write(2, data)}));
  EXPECT_TRUE(driver.Events(1).empty());
  EXPECT_TRUE(driver.Events(2).empty());
}

TEST(ControllerBus, HoldCpuHoldsThenReleases) {
  SimulatedDriver driver(1);
  const ControllerBus bus(driver, std::chrono::microseconds{0});
  // A successful hold records Cpu(1) followed by Cpu(0). Device 1 does not exist in a one-device
  // driver, so holding it fails.
  EXPECT_TRUE(bus.DeviceHoldCpu("ezusb-0"));
  EXPECT_EQ(driver.Events(0), (std::vector<ControllerEvent>{Cpu(1), Cpu(0)}));
  EXPECT_EQ(CpuControlRequest(1), (VendorRequest{0xA0, 0x7F92, 0, 1, 0, 1}));
  EXPECT_FALSE(bus.DeviceHoldCpu("ezusb-1"));
}

// Keeps what it was given.
class RecordingFrameController : public FrameController {
 public:
  // The identity has the address format the parser accepts. The scan lists it as the driver name
  // and DisplayName as the display name.
  std::string Identity() const override { return "etherdream:10.0.0.9:7765"; }
  std::string DisplayName() const override { return "EtherDream-A1B2C3"; }
  bool Write(std::span<const std::uint8_t> bytes) override {
    writes.emplace_back(bytes.begin(), bytes.end());
    return true;
  }
  void GoDark() override { ++darkCount; }

  std::vector<Bytes> writes;
  int darkCount = 0;
};

TEST(ControllerBus, FrameControllersBesideTheUsbOnes) {
  SimulatedDriver driver(1);
  FrameControllerSet set;
  const auto controller = std::make_shared<RecordingFrameController>();
  set.Add(controller);
  const ControllerBus bus(driver, std::chrono::microseconds{0}, &set);

  const FoundDevices found = bus.ScanDevices();
  // USB controllers come first, then the frame controllers.
  EXPECT_EQ(found.driverNames, (std::vector<std::string>{"ezusb-0", "etherdream:10.0.0.9:7765"}));
  EXPECT_EQ(found.displayNames, (std::vector<std::string>{"Usb-0", "EtherDream-A1B2C3"}));

  // As master by identity and as an extra device by display name, unchanged
  // players reach it; USB names still reach the USB controller.
  LiveState live;
  // With the same controller named both as master, by identity, and as an extra, by display name,
  // it gets the frame twice, while Usb-0 gets it once on pipe 0.
  live.devices.SetMasterDevice("etherdream:10.0.0.9:7765");
  live.devices.SetExtraDevices({"EtherDream-A1B2C3", "Usb-0"});
  live.devices.extraDevicesEnabled = true;
  const Bytes frame = {1, 0, 10, 20};
  EXPECT_TRUE(SendToAllDevices(bus, live, frame));
  EXPECT_EQ(controller->writes, (std::vector<Bytes>{frame, frame}));
  EXPECT_EQ(driver.Events(0), (std::vector<ControllerEvent>{Write(0, frame)}));

  // AbortPipe succeeds without making the controller go dark. HoldCpu calls GoDark, so the count
  // is 1 after both calls.
  EXPECT_TRUE(bus.DeviceAbortPipe("etherdream:10.0.0.9:7765", 1));
  EXPECT_TRUE(bus.DeviceHoldCpu("etherdream:10.0.0.9:7765"));
  EXPECT_EQ(controller->darkCount, 1);
  EXPECT_FALSE(bus.DeviceBulkWrite(frame, "etherdream:10.0.0.8:7765", 0));
}

TEST(DeviceReset, MasterThenExtrasWithTheirPipes) {
  SimulatedDriver driver(3);
  const ControllerBus bus(driver, std::chrono::microseconds{0});
  // The result lists failure messages and is empty on success. With false, only the master Usb-1
  // is reset, with aborts on pipes 1, 3 and 5 and then a CPU hold, and the listed extras are left
  // alone.
  EXPECT_TRUE(ResetDevices(bus, "Usb-1", false, {"Usb-0", "Usb-2"}).empty());
  EXPECT_EQ(driver.Events(1),
            (std::vector<ControllerEvent>{Abort(1), Abort(3), Abort(5), Cpu(1), Cpu(0)}));
  EXPECT_TRUE(driver.Events(0).empty());

  driver.ClearEvents(1);
  driver.SetFailOpen(2, true);
  // With true, the extras are reset too. Usb-2 cannot be opened and Usb-9 does not exist, so both
  // are reported, and Usb-0 gets aborts on pipes 1, 2 and 3. The master again records five events.
  EXPECT_EQ(ResetDevices(bus, "Usb-1", true, {"Usb-2", "Usb-0", "Usb-9"}),
            (std::vector<std::string>{"Failed to reset Usb-2", "Failed to reset Usb-9"}));
  EXPECT_EQ(driver.Events(0),
            (std::vector<ControllerEvent>{Abort(1), Abort(2), Abort(3), Cpu(1), Cpu(0)}));
  EXPECT_EQ(driver.Events(1).size(), 5u);
}

TEST(SimulatedDriver, PacesAtTheLastControlMessagesScanRate) {
  SimulatedDriver driver(1, /*paceWrites=*/true);
  const ControllerBus bus(driver, std::chrono::microseconds{0});
  bus.DeviceBulkWrite(Bytes{100, 230}, "ezusb-0", 0);  // 20 x 240 = 4800 points per second
  const auto start = std::chrono::steady_clock::now();
  // At 4800 points per second, 480 four-byte points take 100 ms. The 95 ms bound leaves room for
  // clock error.
  bus.DeviceBulkWrite(Bytes(480 * 4), "ezusb-0", 0);  // 480 points: 100 ms
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(95));
}

TEST(SimulatedDriver, ObserverSeesEveryEventAndTheRecordIsBounded) {
  // The record keeps only the last two events per device, while the observer sees every event and
  // WriteCount counts every write.
  SimulatedDriver driver(2, false, /*eventLimit=*/2);
  std::vector<std::pair<int, ControllerEvent>> seen;
  driver.SetObserver([&](int n, const ControllerEvent& e) { seen.emplace_back(n, e); });
  const ControllerBus bus(driver, std::chrono::microseconds{0});
  for (std::uint8_t b = 0; b < 3; ++b)
    bus.DeviceBulkWrite(Bytes{b}, "ezusb-1", 0);
  bus.DeviceAbortPipe("ezusb-0", 4);
  ASSERT_EQ(seen.size(), 4u);
  // Entry 2 is the third write, to device 1, and entry 3 is the abort on device 0.
  EXPECT_EQ(seen[2], std::make_pair(1, Write(0, {2})));
  EXPECT_EQ(seen[3], std::make_pair(0, Abort(4)));
  EXPECT_EQ(driver.Events(1), (std::vector<ControllerEvent>{Write(0, {1}), Write(0, {2})}));
  EXPECT_EQ(driver.WriteCount(1), 3u);
}

TEST(LibusbDriver, AbsentDevicesFailQuietly) {
  // Device numbers below 0 or at kDeviceNumberCount or above give no handle.
  LibusbDriver driver;
  EXPECT_EQ(driver.Open(-1), nullptr);
  EXPECT_EQ(driver.Open(kDeviceNumberCount), nullptr);
  const ControllerBus bus(driver, std::chrono::microseconds{0});
  // The test expects no controller 127 to be present, so the write fails.
  EXPECT_FALSE(bus.DeviceBulkWrite(Bytes{1}, "ezusb-127", 0));
  // A real scan may find devices, but every name it returns must have the ezusb- prefix.
  for (const auto& name : bus.ScanDevices().driverNames)
    EXPECT_EQ(name.rfind("ezusb-", 0), 0u);
}

}  // namespace
}  // namespace ravix
