/*
 * Tests how blocks reach controllers through a bus over a simulated driver with four controllers.
 * The master gets each block first, then enabled extras follow in list order, all on the
 * configured pipe. Long frames are cut into 65536-byte writes, which stop early on a stop request.
 * Control messages are resent only on change, and a settings snapshot flags geometry edits. The
 * late connection probe adopts the lowest-numbered controller found.
 */
#include "output/device_output.hpp"

#include <gtest/gtest.h>

#include "output/control_message.hpp"
#include "output/late_connection_probe.hpp"
#include "output/settings_snapshot.hpp"
#include "output/simulated_driver.hpp"

namespace ravix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Collects the bytes of each event on one controller. Every event must be a bulk write, so no
// other traffic goes unnoticed.
std::vector<Bytes> Received(const SimulatedDriver& driver, int number) {
  std::vector<Bytes> writes;
  for (const auto& e : driver.Events(number)) {
    EXPECT_EQ(e.kind, ControllerEvent::Kind::kBulkWrite);
    writes.push_back(e.bytes);
  }
  return writes;
}

struct Rig {
  SimulatedDriver driver{4, false, 1024};
  ControllerBus bus{driver, std::chrono::microseconds{0}};
  LiveState live;
};

TEST(DeviceOutput, MasterThenEnabledExtrasOnTheOutputPipe) {
  Rig rig;
  rig.live.settings.outputPipe = 3;
  rig.live.devices.SetMasterDevice("ezusb-1");
  // "USB-0" differs in case from the display name Usb-0, yet controller 0 still receives once
  // extras are enabled, as the order below shows.
  rig.live.devices.SetExtraDevices({"Usb-3", "USB-0"});
  const Bytes block = {1, 2, 3, 4};
  SendToAllDevices(rig.bus, rig.live, block);
  // Extras are ignored until extraDevicesEnabled is set, so only the master got the block.
  EXPECT_EQ(Received(rig.driver, 1), std::vector<Bytes>{block});
  EXPECT_TRUE(rig.driver.Events(3).empty());

  rig.live.devices.extraDevicesEnabled = true;
  std::vector<int> order;
  rig.driver.SetObserver([&](int n, const ControllerEvent& e) {
    EXPECT_EQ(e.pipe, 3u);
    order.push_back(n);
  });
  SendToAllDevices(rig.bus, rig.live, block);
  // The master comes first, then the extras in list order.
  EXPECT_EQ(order, (std::vector<int>{1, 3, 0}));
}

TEST(DeviceOutput, LongFramesGoInBlocksOfAtMost16384Points) {
  Rig rig;
  rig.live.devices.SetMasterDevice("ezusb-0");
  // 16384 x 2 + 1 points at 4 bytes each make 131076 bytes: two full 65536-byte blocks and one
  // 4-byte block.
  Bytes frame((16384 * 2 + 1) * 4);
  // i / 7 changes slowly across block edges, so a block split in the wrong place would not compare
  // equal.
  for (std::size_t i = 0; i < frame.size(); ++i)
    frame[i] = static_cast<std::uint8_t>(i / 7);
  EXPECT_EQ(SendFrame(rig.bus, rig.live, frame), FrameSent::kReached);
  const auto writes = Received(rig.driver, 0);
  ASSERT_EQ(writes.size(), 3u);
  EXPECT_EQ(writes[0], Bytes(frame.begin(), frame.begin() + 65536));
  EXPECT_EQ(writes[1], Bytes(frame.begin() + 65536, frame.begin() + 131072));
  EXPECT_EQ(writes[2], Bytes(frame.begin() + 131072, frame.end()));

  rig.driver.ClearEvents(0);
  // An empty frame still makes one empty write.
  EXPECT_EQ(SendFrame(rig.bus, rig.live, Bytes{}), FrameSent::kReached);
  EXPECT_EQ(Received(rig.driver, 0), std::vector<Bytes>{Bytes{}});

  rig.driver.ClearEvents(0);
  rig.live.control.stopRequested = true;
  // The first block goes out before the stop request is seen, and the rest are dropped.
  EXPECT_EQ(SendFrame(rig.bus, rig.live, frame), FrameSent::kStopped);
  EXPECT_EQ(Received(rig.driver, 0).size(), 1u);

  // A frame no controller took: the player waits for its clock.
  rig.live.control.stopRequested = false;
  rig.live.devices.SetMasterDevice("ezusb-9");
  EXPECT_EQ(SendFrame(rig.bus, rig.live, frame), FrameSent::kNoController);
  EXPECT_FALSE(SendToAllDevices(rig.bus, rig.live, Bytes{1}));
}

TEST(ControlMessages, SentFirstAndAgainOnlyWhenChanged) {
  Rig rig;
  rig.live.devices.SetMasterDevice("ezusb-0");
  rig.live.settings.blankDelay = 7;
  ControlMessageSender sender(rig.bus, rig.live);
  sender.SendFirst();
  EXPECT_FALSE(sender.SendIfChanged());
  rig.live.settings.scanRateCode = 50;
  EXPECT_TRUE(sender.SendIfChanged());
  EXPECT_FALSE(sender.SendIfChanged());
  rig.live.settings.blankDelay = 8;
  EXPECT_TRUE(sender.SendIfChanged());
  // Each message is {blankDelay, scanRateCode}, as the first one, {7, 100}, shows.
  EXPECT_EQ(Received(rig.driver, 0), (std::vector<Bytes>{{7, 100}, {7, 50}, {8, 50}}));
}

TEST(SettingsSnapshot, RaisesSettingsChangedOnGeometryChanges) {
  LiveState live;
  SettingsSnapshot snapshot(live.settings);
  // Nothing has changed since the snapshot was taken from the same settings.
  EXPECT_FALSE(snapshot.Refresh(live));
  live.settings.scanRateCode = 3;  // not geometry
  live.settings.redDepth = 3;
  // Scan rate and colour depth changes do not count as geometry.
  EXPECT_FALSE(snapshot.Refresh(live));
  EXPECT_FALSE(live.control.settingsChanged);
  live.settings.invertY = true;
  EXPECT_TRUE(snapshot.Refresh(live));
  EXPECT_TRUE(live.control.settingsChanged);
  // Refresh sets the flag but never clears it, so the test clears it here.
  live.control.settingsChanged = false;
  EXPECT_FALSE(snapshot.Refresh(live));
  live.settings.locateAngle = 10;
  EXPECT_TRUE(snapshot.Refresh(live));
}

TEST(LateConnectionProbe, MakesTheFirstFoundControllerTheMaster) {
  Rig rig;
  for (int n = 0; n < 4; ++n)
    rig.driver.SetPlugged(n, false);
  rig.live.settings.outputPipe = 2;
  LateConnectionProbe probe(rig.bus);
  FoundDevices found;
  // With nothing plugged, no master is set.
  EXPECT_FALSE(probe.Run(rig.live, found));
  EXPECT_EQ(rig.live.devices.MasterDevice(), "");

  rig.driver.SetPlugged(3, true);
  rig.driver.SetPlugged(2, true);
  EXPECT_TRUE(probe.Run(rig.live, found));
  // Controllers are found in number order though 3 was plugged first, and the lowest becomes
  // master.
  EXPECT_EQ(found.displayNames, (std::vector<std::string>{"Usb-2", "Usb-3"}));
  EXPECT_EQ(rig.live.devices.MasterDevice(), "ezusb-2");
  // The probe's transfers are awaited before the events are read.
  probe.WaitForTransfers();
  // The new master gets two writes on the output pipe: a single 0 byte, then a two-byte control
  // message.
  EXPECT_EQ(Received(rig.driver, 2), (std::vector<Bytes>{{0}, {100, 100}}));
  EXPECT_EQ(rig.driver.Events(2)[0].pipe, 2u);
  EXPECT_FALSE(probe.Run(rig.live, found));  // a controller is known
  probe.WaitForTransfers();
  EXPECT_EQ(rig.driver.Events(2).size(), 2u);
}

}  // namespace
}  // namespace ravix
