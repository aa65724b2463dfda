/*
 * Runs the command-line tool against in-process emulators of an Ether Dream controller and an IDN
 * receiver. The checks: a two-point drawing arrives with its y inverted to the projector's range;
 * output is left dark and stopped; the devices command lists the given controllers after the
 * simulated USB one; bad or dead addresses fail with a plain message without hanging.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "core/settings_file.hpp"
#include "support/ether_dream_emulator.hpp"
#include "support/idn_receiver.hpp"
#include "support/run_cli.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::CliRun;
using testing::EtherDreamEmulator;
using testing::IdnReceiver;
using testing::IdnSample;
using testing::RunCli;
using testing::TempFolder;
using testing::WriteBytes;
using Bytes = std::vector<std::uint8_t>;

TEST(CliController, PlaysADrawingUprightOnAnEtherDreamAndLeavesItStopped) {
  EtherDreamEmulator emulator;
  const std::string address = "etherdream:127.0.0.1:" + std::to_string(emulator.port());
  TempFolder folder;
  // Editor-scale file points (0, 0) white and (128, 128) red, blanked, a vertex.
  WriteBytes(folder / "d.ddr", Bytes{0, 0, 0, 1, 0x00, 128, 128, 2, 2, 0x81});
  // 480 points a second: the controller's buffer then outlasts a busy machine's stall.
  SettingsFile settings;
  settings.SetSettingsValue(kSettingScanRateCode, 248);
  ASSERT_TRUE(settings.SaveSettings(folder / "Ravix.ini").ok());

  const CliRun run =
      RunCli({"--workspace", folder.path().string(), "play", (folder / "d.ddr").string(),
              "--simulate", "0", "--controller", address, "--seconds", "3"});
  EXPECT_EQ(run.exitCode, 0) << run.err;

  // The drawing's top left is the projector's top left; the blanked point is dark.
  const auto points = emulator.Points();
  ASSERT_FALSE(points.empty());
  // The two-point drawing loops, so even indexes are the white point and odd ones the blanked
  // point. y is inverted: editor 0 lands at the top (32767) and 128 at -129.
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto& p = points[i];
    const bool white = i % 2 == 0;
    EXPECT_EQ(p.x, white ? -32768 : 128) << i;
    EXPECT_EQ(p.y, white ? 32767 : -129) << i;
    EXPECT_EQ(p.red, white ? 65535 : 0) << i;
    EXPECT_EQ(p.green, white ? 65535 : 0) << i;
    EXPECT_EQ(p.blue, white ? 65535 : 0) << i;
  }
  // The buffer never ran dry during the three seconds of play.
  EXPECT_FALSE(emulator.Underflowed());
  const EtherDreamStatus status = emulator.Status();
  // After the run the controller is idle with an empty buffer, and the last command sent is 's'.
  EXPECT_EQ(status.playbackState, 0);  // idle
  EXPECT_EQ(status.bufferFullness, 0);
  EXPECT_EQ(emulator.Commands().back().command, 's');

  // --simulate 1 puts ezusb-0 first; the display names follow the same order as the drivers.
  const CliRun devices = RunCli({"devices", "--simulate", "1", "--controller", address});
  EXPECT_EQ(devices.out, "{\"type\":\"devices\",\"drivers\":[\"ezusb-0\",\"" + address +
                             "\"],\"display\":[\"Usb-0\",\"EtherDream-127.0.0.1\"]}\n");
}

TEST(CliController, PlaysADrawingUprightOnAnIdnReceiverAndClosesTheChannel) {
  IdnReceiver receiver;
  const std::string address = "idn:127.0.0.1:" + std::to_string(receiver.port());
  TempFolder folder;
  // Editor-scale file points (0, 0) white and (128, 128) red, blanked, a vertex.
  WriteBytes(folder / "d.ddr", Bytes{0, 0, 0, 1, 0x00, 128, 128, 2, 2, 0x81});

  const CliRun run =
      RunCli({"--workspace", folder.path().string(), "play", (folder / "d.ddr").string(),
              "--simulate", "0", "--controller", address, "--seconds", "1"});
  EXPECT_EQ(run.exitCode, 0) << run.err;

  // The drawing's top left is the projector's top left; the blanked point is dark.
  const auto reader = receiver.Reader();
  EXPECT_EQ(reader.problems(), std::vector<std::string>{});
  const auto& frames = reader.frames();
  // At least one drawn frame plus the final dark one.
  ASSERT_GE(frames.size(), 2u);
  const std::vector<IdnSample> drawn = {{-32768, 32767, 255, 255, 255}, {128, -129, 0, 0, 0}};
  // Every frame but the last carries the drawing, with IDN colours on an 8-bit scale (255 for
  // white).
  for (auto f = frames.begin(); f != frames.end() - 1; ++f)
    EXPECT_EQ(f->samples, drawn);
  // Left dark and closed.
  EXPECT_EQ(frames.back().samples,
            (std::vector<IdnSample>{{-32768, 32767, 0, 0, 0}, {128, -129, 0, 0, 0}}));
  EXPECT_FALSE(reader.open());
  EXPECT_EQ(reader.closes(), 1);

  const CliRun devices = RunCli({"devices", "--simulate", "1", "--controller", address});
  EXPECT_EQ(devices.out, "{\"type\":\"devices\",\"drivers\":[\"ezusb-0\",\"" + address +
                             "\"],\"display\":[\"Usb-0\",\"IDN-127.0.0.1\"]}\n");
}

TEST(CliController, DevicesListsAnIdnUnitAnsweringTheScanOnceEvenWhenGivenByAddress) {
  // Scans from the tool under test go to 127.0.0.1, at the IDN port.
  IdnReceiver unit(7255, testing::IdnUnitAnswer{{0x01, 0xA1, 0xB2, 0xC3}, "Projector-1"});
  // Port 0 means the port could not be bound.
  if (unit.port() == 0)
    GTEST_SKIP() << "UDP port 7255 is taken";
  const CliRun found = RunCli({"devices"});
  EXPECT_NE(found.out.find("\"idn-01:A1:B2:C3\""), std::string::npos) << found.out;
  EXPECT_NE(found.out.find("\"IDN-Projector-1\""), std::string::npos) << found.out;

  const CliRun given = RunCli({"devices", "--controller", "idn:127.0.0.1"});
  EXPECT_NE(given.out.find("\"IDN-127.0.0.1\""), std::string::npos) << given.out;
  // A unit given by address is named after its address and listed only once, not also under its
  // scan answer.
  EXPECT_EQ(given.out.find("Projector-1"), std::string::npos) << given.out;
  // At least one scan for each of the two runs.
  EXPECT_GE(unit.scans(), 2);
  // The devices command only scans, so no frames reach the unit.
  EXPECT_TRUE(unit.Reader().frames().empty());
}

TEST(CliController, WrongOrUnreachableAddressesAreSaidPlainly) {
  TempFolder folder;
  WriteBytes(folder / "d.ddr", Bytes{0, 0, 0, 1, 0x00});
  const std::string file = (folder / "d.ddr").string();
  // An empty host, an unknown kind, a port past 65535 and port 0 are each refused with exit code 2
  // before anything plays.
  for (const char* bad :
       {"etherdream:", "laser:1.2.3.4", "etherdream:host:99999", "idn:", "idn:host:0"}) {
    const CliRun run = RunCli({"play", file, "--controller", bad, "--seconds", "0"});
    EXPECT_EQ(run.exitCode, 2) << bad;
    EXPECT_NE(run.err.find(std::string("--controller ") + bad + ": "), std::string::npos)
        << run.err;
  }

  // The emulators are destroyed at once, which leaves ports that nothing answers on.
  std::uint16_t port = 0;
  {
    const EtherDreamEmulator gone;  // its port is free again afterwards
    port = gone.port();
  }
  std::uint16_t idnPort = 0;
  {
    const IdnReceiver gone;
    idnPort = gone.port();
  }
  const auto started = std::chrono::steady_clock::now();
  const CliRun run =
      RunCli({"--workspace", folder.path().string(), "play", file, "--simulate", "0",
              "--controller", "etherdream:127.0.0.1:" + std::to_string(port), "--controller",
              "idn:127.0.0.1:" + std::to_string(idnPort), "--seconds", "1"});
  // Unreachable controllers do not fail the run: it exits 0 and names each dead address on stderr.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  for (const std::string& said :
       {"EtherDream-127.0.0.1 does not answer at 127.0.0.1:" + std::to_string(port),
        "IDN-127.0.0.1 does not answer at 127.0.0.1:" + std::to_string(idnPort)})
    EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
  // A one-second play must finish within five seconds, so the failed connections do not stall it.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

}  // namespace
}  // namespace ravix
