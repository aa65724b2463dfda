/*
 * Runs a whole desktop session against one simulated USB controller and a local Ether Dream
 * emulator. It checks that every way output ends leaves the network controller stopped and empty,
 * and that a lost controller is reported in the status line and plays again when it returns. It
 * also checks that the chosen master survives a restart by its identity. The rig writes the
 * emulator's address into the settings file and also hands it to the session before Start, so
 * found controllers list the USB one first and the Ether Dream second.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "drawing/drawing_playback.hpp"
#include "output/desktop_session.hpp"
#include "output/device_output.hpp"
#include "output/simulated_driver.hpp"
#include "support/ether_dream_emulator.hpp"
#include "support/points.hpp"
#include "support/temp_folder.hpp"
#include "support/wait_until.hpp"

namespace ravix {
namespace {

using namespace std::chrono_literals;
using testing::EtherDreamEmulator;
using testing::P;
using testing::TempFolder;
using testing::WaitUntil;

bool Playing(EtherDreamEmulator& emulator) {
  return emulator.Status().playbackState == static_cast<std::uint8_t>(EtherDreamPlayback::kPlaying);
}

// Stopped with nothing queued.
bool Dark(EtherDreamEmulator& emulator) {
  // Both parts are needed, since an idle controller could still hold queued points.
  const EtherDreamStatus status = emulator.Status();
  return status.playbackState == static_cast<std::uint8_t>(EtherDreamPlayback::kIdle) &&
         status.bufferFullness == 0;
}

// A desktop session with one simulated USB controller and an Ether Dream
// emulator given by address, in Ravix.ini and on the command line, chosen as
// the master.
struct Rig {
  // The settings file is saved before Start so the session reads the address from it. Index 1 is
  // the Ether Dream, since Start checks that it is listed after Usb-0.
  explicit Rig(EtherDreamEmulator& given)
      : emulator(given), address("etherdream:127.0.0.1:" + std::to_string(given.port())) {
    SettingsFile settings;
    settings.SetSettingsLine(kSettingGivenControllers, address);
    EXPECT_TRUE(settings.SaveSettings(root / "Ravix.ini"));
    Start();
    session->devices().ChooseMaster(1);
  }

  void Start() {
    // The session gets one simulated USB controller. emplace destroys any earlier session first,
    // which lets a test Close and Start again.
    session.emplace(Workspace(root.path()), std::make_unique<SimulatedDriver>(1),
                    std::chrono::microseconds{0});
    session->GiveControllers({address});
    EXPECT_TRUE(session->Start());
    EXPECT_EQ(session->devices().Found().displayNames,
              (std::vector<std::string>{"Usb-0", "EtherDream-127.0.0.1"}));
  }

  void PlayDrawing() {
    const Drawing drawing = {{P(10, 10), P(400, 400), P(10, 400)}};
    ASSERT_TRUE(
        StartDrawingPlayback(session->host(), session->live(), drawing, false, false, nullptr));
    // Returns only once the emulator reports playing, so later checks start from a lit controller.
    ASSERT_TRUE(WaitUntil([&] { return Playing(emulator); }));
  }

  EtherDreamEmulator& emulator;
  const std::string address;
  TempFolder root;
  // Declared last so it is destroyed first, before the temporary folder that holds its settings
  // file.
  std::optional<DesktopSession> session;
};

TEST(DesktopSessionControllers, StopAnEndedPlayerBlackoutAndExitLeaveTheEtherDreamDark) {
  EtherDreamEmulator emulator;
  Rig rig(emulator);

  rig.PlayDrawing();
  rig.session->StopAllPlay();
  EXPECT_TRUE(WaitUntil([&] { return Dark(emulator); })) << "stop";

  // A player that ends by itself: lit frames for half a second, then nothing.
  ASSERT_TRUE(rig.session->host().StartPlay([](const PlayContext& play) {
    // Three lit white records, colour bits 15 with flags 0.
    const std::vector<std::uint8_t> frame = {15, 0, 10, 10, 15, 0, 200, 10, 15, 0, 100, 200};
    const auto end = std::chrono::steady_clock::now() + 500ms;
    while (std::chrono::steady_clock::now() < end) {
      SendFrame(play.bus, play.live, frame);
      std::this_thread::sleep_for(10ms);
    }
  }));
  ASSERT_TRUE(WaitUntil([&] { return Playing(emulator); }));
  // Nothing stops this player, so the session itself has to darken the controller once the
  // function returns.
  EXPECT_TRUE(WaitUntil([&] { return Dark(emulator); })) << "a player that ended";

  rig.PlayDrawing();
  rig.session->Blackout();
  EXPECT_TRUE(WaitUntil([&] { return Dark(emulator); })) << "blackout";

  rig.PlayDrawing();
  // Destroying the session is the exit. The check below does not wait, so the destructor itself
  // must leave the emulator dark.
  rig.session.reset();
  EXPECT_TRUE(Dark(emulator)) << "exit";
}

TEST(DesktopSessionControllers, AControllerThatStopsAnsweringIsReportedAndPlaysWhenBack) {
  // Held in an optional so the emulator can be destroyed and built again on the same port
  // mid-test.
  std::optional<EtherDreamEmulator> emulator(std::in_place);
  const std::uint16_t port = emulator->port();
  Rig rig(*emulator);
  EXPECT_EQ(rig.session->StatusLine(), "");
  rig.PlayDrawing();

  // Destroying the emulator makes the controller stop answering while the drawing is still
  // playing.
  emulator.reset();
  EXPECT_TRUE(WaitUntil([&] {
    return rig.session->StatusLine() ==
           "EtherDream-127.0.0.1 does not answer at 127.0.0.1:" + std::to_string(port);
  })) << rig.session->StatusLine();

  // A new emulator on the old port, where output has to resume without any call from the test.
  emulator.emplace(port);
  EXPECT_TRUE(WaitUntil([&] { return Playing(*emulator); }));
  EXPECT_EQ(rig.session->StatusLine(), "EtherDream-127.0.0.1 answers again");
  rig.session.reset();
  EXPECT_TRUE(Dark(*emulator));
}

TEST(DesktopSessionControllers, TheChosenMasterIsKeptByIdentityAcrossRuns) {
  EtherDreamEmulator emulator;
  Rig rig(emulator);
  // Close writes the settings, so the next Start reads back the master chosen in the constructor.
  ASSERT_TRUE(rig.session->Close());
  rig.Start();
  EXPECT_EQ(rig.session->devices().MasterIndex(), 1);
  EXPECT_EQ(rig.session->live().devices.MasterDevice(), rig.address);

  // Chosen back to the USB controller, that choice is kept instead.
  rig.session->devices().ChooseMaster(0);
  ASSERT_TRUE(rig.session->Close());
  rig.Start();
  // This is the USB controller's identity, not its display name Usb-0.
  EXPECT_EQ(rig.session->live().devices.MasterDevice(), "ezusb-0");
}

}  // namespace
}  // namespace ravix
