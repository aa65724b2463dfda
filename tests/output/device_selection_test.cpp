/*
 * Tests the device selection: which controller is master, how the title and caption follow it, and
 * how the selection window's boxes edit the extra device list. Numbered boxes are keyed by USB
 * controller number. Master indices count found controllers, USB ones first and network ones
 * after. Identities look like ezusb-N, and display names look like Usb-N. Detection prunes
 * unplugged controllers, a timer adopts a late one and probes it, and reset lists each controller
 * that failed.
 */
#include "output/device_selection.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "output/simulated_driver.hpp"

namespace ravix {
namespace {

using Names = std::vector<std::string>;

// Controllers at the given numbers only.
struct Rig {
  // Starts from a driver with no controllers and plugs only the listed numbers.
  explicit Rig(std::initializer_list<int> plugged) {
    for (int n : plugged)
      driver.SetPlugged(n, true);
  }
  SimulatedDriver driver{0};
  ControllerBus bus{driver, std::chrono::microseconds{0}};
  LiveState live;
  DeviceSelection selection{bus, live};

  // Activates the window before turning multiple devices on, the order each test here relies on.
  void EnableMultiple() {
    selection.ActivateSelectionWindow();
    selection.SetMultipleDevices(true);
  }
};

// Stands for a network controller.
class NamedController : public FrameController {
 public:
  // Writes always succeed and going dark does nothing, so only the two names matter.
  explicit NamedController(std::string name) : name_(std::move(name)) {}
  std::string Identity() const override { return "etherdream:" + name_; }
  std::string DisplayName() const override { return "EtherDream-" + name_; }
  bool Write(std::span<const std::uint8_t>) override { return true; }
  void GoDark() override {}

 private:
  std::string name_;
};

TEST(DeviceSelection, NetworkControllersHaveNamedBoxesBesideTheNumberedOnes) {
  SimulatedDriver driver{1};
  FrameControllerSet set;
  set.Add(std::make_shared<NamedController>("A"));
  set.Add(std::make_shared<NamedController>("B"));
  // With one USB controller at index 0, the named controllers take indices 1 and 2.
  ControllerBus bus{driver, std::chrono::microseconds{0}, &set};
  LiveState live;
  DeviceSelection selection{bus, live};
  selection.Create();
  selection.ChooseMaster(1);
  EXPECT_EQ(live.devices.MasterDevice(), "etherdream:A");
  selection.ActivateSelectionWindow();
  selection.SetMultipleDevices(true);
  EXPECT_EQ(selection.NamedBoxes(), (Names{"EtherDream-A", "EtherDream-B"}));
  EXPECT_TRUE(selection.NamedBoxTicked("EtherDream-A"));  // the master
  EXPECT_FALSE(selection.NamedBoxTicked("EtherDream-B"));

  // The master stays out of the extra list, while the USB controller and B go in.
  selection.TickAll();
  EXPECT_EQ(selection.ExtraDeviceList(), (Names{"Usb-0", "EtherDream-B"}));
  EXPECT_TRUE(selection.BoxTicked(0));
  selection.SetNamedBoxTicked("EtherDream-B", false);
  EXPECT_EQ(selection.ExtraDeviceList(), (Names{"Usb-0"}));
  selection.TickNone();
  EXPECT_TRUE(selection.ExtraDeviceList().empty());
  EXPECT_FALSE(selection.BoxTicked(0));

  // Index 2 is the second named controller.
  selection.ChooseSelectionMaster(2);
  EXPECT_EQ(live.devices.MasterDevice(), "etherdream:B");
  // "Reset device" on a network controller turns it dark: no failure.
  EXPECT_EQ(selection.ResetDevices(), Names{});
}

TEST(DeviceSelection, TitleRuleFollowsTheMasterSelection) {
  // An index of -1 gives the base name alone; any other index is appended after a dash.
  EXPECT_EQ(ApplicationTitle("Ravix", -1), "Ravix");
  EXPECT_EQ(ApplicationTitle("Ravix", 0), "Ravix-0");
  EXPECT_EQ(ApplicationTitle("Ravix", 12), "Ravix-12");

  // With no controllers, the title is the base name, the caption is Main-RAVIX and there is no
  // master.
  Rig none({});
  none.selection.Create();
  EXPECT_EQ(none.selection.Title(), "Ravix");
  EXPECT_EQ(none.selection.Caption(), "Main-RAVIX");
  EXPECT_EQ(none.live.devices.MasterDevice(), "");

  Rig two({2, 7});
  two.selection.Create();
  EXPECT_EQ(two.selection.Found().displayNames, (Names{"Usb-2", "Usb-7"}));
  EXPECT_EQ(two.live.devices.MasterDevice(), "ezusb-2");
  // The caption uses the master's index among found controllers, 0, not its number 2.
  EXPECT_EQ(two.selection.Caption(), "Ravix-0");
  two.selection.ChooseMaster(1);
  EXPECT_EQ(two.live.devices.MasterDevice(), "ezusb-7");
  EXPECT_EQ(two.selection.Title(), "Ravix-1");
  EXPECT_EQ(two.selection.Caption(), "Ravix-1");
}

TEST(DeviceSelection, AllAndNoneAroundTheMaster) {
  Rig rig({2, 7});
  rig.selection.Create();
  rig.selection.ChooseMaster(1);  // Usb-7
  rig.EnableMultiple();
  // Boxes are shown by controller number, and number 0 is not plugged here.
  EXPECT_TRUE(rig.selection.BoxVisible(2));
  EXPECT_TRUE(rig.selection.BoxVisible(7));
  EXPECT_FALSE(rig.selection.BoxVisible(0));
  EXPECT_TRUE(rig.selection.BoxTicked(7));
  EXPECT_TRUE(rig.selection.AllNoneVisible());

  // All ticks every box except the master's, which already receives output.
  rig.selection.TickAll();
  EXPECT_EQ(rig.selection.ExtraDeviceList(), Names{"Usb-2"});
  EXPECT_EQ(rig.live.devices.ExtraDevices(), Names{"Usb-2"});
  rig.selection.TickNone();
  EXPECT_TRUE(rig.selection.ExtraDeviceList().empty());
  // None clears the extras, but the master's box stays ticked.
  EXPECT_TRUE(rig.selection.BoxTicked(7));
  EXPECT_FALSE(rig.selection.BoxTicked(2));
  EXPECT_TRUE(rig.live.devices.ExtraDevices().empty());
}

TEST(DeviceSelection, BoxTicksEditTheExtraListButNeverAddTheMaster) {
  Rig rig({0, 1, 2});
  rig.selection.Create();
  rig.EnableMultiple();
  // The master's box adds nothing, and a box already listed is not added twice. The list keeps
  // ticking order: 2, then 1.
  rig.selection.SetBoxTicked(0, true);  // the master's own box
  rig.selection.SetBoxTicked(2, true);
  rig.selection.SetBoxTicked(1, true);
  rig.selection.SetBoxTicked(2, true);  // already listed
  EXPECT_EQ(rig.live.devices.ExtraDevices(), (Names{"Usb-2", "Usb-1"}));
  rig.selection.SetBoxTicked(2, false);
  EXPECT_EQ(rig.live.devices.ExtraDevices(), Names{"Usb-1"});

  // A new master chosen in the selection window leaves the extra list.
  rig.selection.ChooseSelectionMaster(1);
  // Choosing 1 as master also takes Usb-1 out of the extras.
  EXPECT_EQ(rig.live.devices.MasterDevice(), "ezusb-1");
  EXPECT_TRUE(rig.selection.BoxTicked(1));
  EXPECT_TRUE(rig.live.devices.ExtraDevices().empty());
}

TEST(DeviceSelection, DetectDevicePrunesAnUnpluggedController) {
  Rig rig({2, 7, 9});
  rig.selection.Create();
  rig.selection.ChooseMaster(2);  // Usb-9
  rig.EnableMultiple();
  rig.selection.TickAll();
  EXPECT_EQ(rig.live.devices.ExtraDevices(), (Names{"Usb-2", "Usb-7"}));

  rig.driver.SetPlugged(7, false);
  // Detection drops Usb-7 from the extras and hides its box.
  rig.selection.DetectDevice();
  EXPECT_EQ(rig.live.devices.ExtraDevices(), Names{"Usb-2"});
  EXPECT_FALSE(rig.selection.BoxVisible(7));
  EXPECT_FALSE(rig.selection.BoxTicked(7));
  EXPECT_TRUE(rig.selection.BoxVisible(2));
  // The remembered index 2 no longer exists: the first controller is master.
  EXPECT_EQ(rig.live.devices.MasterDevice(), "ezusb-2");
  // The caption follows the new index, 0.
  EXPECT_EQ(rig.selection.Caption(), "Ravix-0");

  // Down to one controller: sending to extra devices is off and greyed out.
  rig.driver.SetPlugged(9, false);
  // Only Usb-2 remains.
  rig.selection.DetectDevice();
  EXPECT_FALSE(rig.live.devices.extraDevicesEnabled);
  EXPECT_FALSE(rig.selection.MultipleDevicesAllowed());
  EXPECT_FALSE(rig.selection.BoxVisible(2));
  EXPECT_FALSE(rig.selection.AllNoneVisible());

  rig.driver.SetPlugged(2, false);
  rig.selection.DetectDevice();
  // With none left the master is cleared, and the caption becomes the base name rather than
  // Main-RAVIX as after Create.
  EXPECT_EQ(rig.live.devices.MasterDevice(), "");
  EXPECT_EQ(rig.selection.Caption(), "Ravix");
  EXPECT_EQ(rig.selection.MasterIndex(), -1);
}

TEST(DeviceSelection, CreateTakesTheRememberedMasterWhenItIsFound) {
  Rig rig({2, 7, 9});
  // Create picks the remembered identity when it is among those found.
  rig.selection.Create("ezusb-7");
  EXPECT_EQ(rig.live.devices.MasterDevice(), "ezusb-7");
  EXPECT_EQ(rig.selection.Caption(), "Ravix-1");
  rig.selection.ChooseMaster(2);
  // ChosenMaster follows an explicit choice.
  EXPECT_EQ(rig.selection.ChosenMaster(), "ezusb-9");

  // Gone since: the first controller found, and the remembered one is kept.
  Rig later({2, 9});
  later.selection.Create("ezusb-7");
  EXPECT_EQ(later.live.devices.MasterDevice(), "ezusb-2");
  // The remembered identity is kept although another controller is master now.
  EXPECT_EQ(later.selection.ChosenMaster(), "ezusb-7");
}

TEST(DeviceSelection, SingleControllerGreysOutMultipleDevices) {
  Rig rig({4});
  rig.selection.Create();
  rig.selection.ActivateSelectionWindow();
  EXPECT_FALSE(rig.selection.MultipleDevicesAllowed());
  // Ignored while only one controller is found.
  rig.selection.SetMultipleDevices(true);
  EXPECT_FALSE(rig.live.devices.extraDevicesEnabled);
  EXPECT_FALSE(rig.selection.BoxVisible(4));
}

TEST(DeviceSelection, TimerFindsALateControllerAndProbesIt) {
  Rig rig({});
  rig.selection.Create();
  // With nothing found, the caption stays and the status line says nothing is sent.
  rig.selection.OnTimer();
  EXPECT_EQ(rig.selection.Caption(), "Main-RAVIX");
  EXPECT_EQ(rig.selection.StatusLine(), "no laser controller found: nothing is sent");

  rig.driver.SetPlugged(3, true);
  rig.selection.OnTimer();
  EXPECT_EQ(rig.live.devices.MasterDevice(), "ezusb-3");
  EXPECT_EQ(rig.selection.Caption(), "Ravix-0");
  EXPECT_EQ(rig.selection.StatusLine(), "");
  // The probe sends from a thread of its own.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Polls for up to 5 s, since the probe's writes arrive from another thread.
  while (rig.driver.Events(3).size() < 2 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const auto events = rig.driver.Events(3);
  ASSERT_EQ(events.size(), 2u);
  // The same two writes as in the late connection probe test: a 0 byte, then {100, 100}.
  EXPECT_EQ(events[0].bytes, std::vector<std::uint8_t>{0});
  EXPECT_EQ(events[1].bytes, (std::vector<std::uint8_t>{100, 100}));

  rig.selection.OnTimer();  // a known controller is not probed again
  EXPECT_EQ(rig.driver.Events(3).size(), 2u);
}

TEST(DeviceSelection, ResetTouchesExtrasOnlyWhenEnabled) {
  Rig rig({0, 1});
  rig.selection.Create();
  rig.EnableMultiple();
  rig.selection.TickAll();
  // Controller 1 fails both write and open, so its reset fails.
  rig.driver.SetFailWrite(1, true);
  rig.driver.SetFailOpen(1, true);
  // Only the extra fails; the master's reset gave no message.
  EXPECT_EQ(rig.selection.ResetDevices(), Names{"Failed to reset Usb-1"});
  rig.selection.SetMultipleDevices(false);
  // With multiple devices off, only the master is reset.
  EXPECT_TRUE(rig.selection.ResetDevices().empty());

  Rig none({});
  none.selection.Create();
  // With no controllers there is nothing to reset and no failure.
  EXPECT_TRUE(none.selection.ResetDevices().empty());
}

}  // namespace
}  // namespace ravix
