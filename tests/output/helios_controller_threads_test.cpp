/*
 * Tests HeliosController against a recording fake DAC and a fake USB bus. Each Rig sets a 24,000
 * pps scan rate first, and the controller's own thread then polls status, sends fitted frames and
 * sends stops. Tests wait on the recorded transfers and check their order, the fitting of frame
 * sizes, the ways of going dark, and the reports on unplugging and replugging.
 */
#include "output/helios_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "output/helios_discovery.hpp"
#include "support/controller_writes.hpp"
#include "support/fake_usb_bus.hpp"
#include "support/recording_helios_transport.hpp"

namespace ravix {
namespace {

using namespace std::chrono_literals;
using testing::Bytes;
using testing::ControlMessage;
using testing::Frame;
using testing::RecordingHelios;
using Kind = RecordingHelios::Transfer::Kind;
using Transfers = RecordingHelios::Transfers;

// Scan rate codes: (250 - code) x 240 points per second.
constexpr std::uint8_t kCode24000 = 150;
// Code 0 gives (250 - 0) x 240 = 60,000 pps, and code 150 gives 100 x 240 = 24,000.
constexpr std::uint8_t kCode60000 = 0;

const RecordingHelios::Transfer kStatusRequest{Kind::kCommand, {0x03, 0}};
const RecordingHelios::Transfer kBusy{Kind::kReply, {0x83, 0}};
const RecordingHelios::Transfer kReady{Kind::kReply, {0x83, 1}};
const RecordingHelios::Transfer kStop{Kind::kCommand, {0x01, 0}};

// True once at least count frame transfers have been recorded.
std::function<bool(const Transfers&)> Frames(std::size_t count) {
  return [count](const Transfers& t) { return OfKind(t, Kind::kFrame).size() >= count; };
}

bool StoppedAfterTheFrame(const Transfers& t) {
  // This finds the last recorded frame by searching from the end. Then it checks for a stop
  // between that frame and the end, so a stop recorded before the frame does not count.
  const auto frame = std::find_if(
      t.rbegin(), t.rend(), [](const auto& transfer) { return transfer.kind == Kind::kFrame; });
  return std::find(t.rbegin(), frame, kStop) != frame;
}

struct Rig {
  // The scan rate control message is sent before any frame, so frames go out at 24,000 pps.
  Rig() { controller->Write(ControlMessage(kCode24000)); }

  std::vector<std::string> Reports() {
    const std::lock_guard lock(mutex);
    return reports;
  }

  RecordingHelios dac;
  PlaySettings settings;
  std::mutex mutex;
  // dac, settings, mutex and reports are declared before controller, so they outlive it. Its
  // thread uses them through the open and report callbacks.
  std::vector<std::string> reports;
  std::unique_ptr<HeliosController> controller = std::make_unique<HeliosController>(
      "helios:1-2", 0, [this] { return dac.Open(); }, settings,
      [this](const std::string& message) {
        // Reports come from the controller's thread, so the list is guarded.
        const std::lock_guard lock(mutex);
        reports.push_back(message);
      },
      HeliosTiming{1ms, 20ms});
};

TEST(HeliosController, EachFrameWaitsUntilTheStatusSaysReady) {
  Rig rig;
  rig.settings.greenDepth = 50;
  rig.settings.blueDepth = 0;
  // Status replies run busy, busy, ready, so the first frame is held back until the third poll.
  rig.dac.ScriptStatus({false, false, true});
  // Records: colour bits (1 lit + 2 blue + 4 green + 8 red), flags (1 blanked), x, y.
  const Bytes known = {0x0F, 0, 0, 0, 0x09, 1, 255, 255, 0x05, 0, 128, 64};
  const RecordingHelios::Transfer knownFrame{Kind::kFrame,
                                             {
                                                 0xFF, 0xF0, 0x00, 255, 127, 0, 255,  //
                                                 0x00, 0x0F, 0xFF, 0,   0,   0, 0,    // blanked
                                                 0x7F, 0x74, 0x03, 0,   127, 0, 127,  //
                                                 0xC0, 0x5D, 3,    0,   0,  // 24,000 pps, 3 points
                                             }};
  EXPECT_TRUE(rig.controller->Write(known));
  ASSERT_TRUE(rig.dac.WaitUntil(Frames(1)));
  EXPECT_TRUE(rig.controller->Write(known));
  ASSERT_TRUE(rig.dac.WaitUntil(Frames(2)));

  const Transfers recorded = rig.dac.Recorded();
  ASSERT_GE(recorded.size(), 9u);
  // Three polls come before the first frame, and the second frame waits on a new poll answered
  // ready.
  EXPECT_EQ(Transfers(recorded.begin(), recorded.begin() + 9),
            (Transfers{kStatusRequest, kBusy, kStatusRequest, kBusy, kStatusRequest, kReady,
                       knownFrame, kStatusRequest, kReady}));
  EXPECT_EQ(OfKind(recorded, Kind::kFrame), (Transfers{knownFrame, knownFrame}));
}

TEST(HeliosController, FramesTheFirmwareWouldDropOrCannotHoldAreFitted) {
  struct Case {
    std::size_t points;
    std::size_t sentPoints;
    std::uint16_t sentRate;  // the frame's duration at 60,000 pps kept
  };
  // 109 points become 108 at 108 x 60000 / 109 = 59,449.5, which is 59,450. 10000 points become
  // 4095 at 4095 x 60000 / 10000 = 24,570. Either way the frame keeps its duration.
  for (const Case& c : {Case{109, 108, 59450}, Case{10000, 4095, 24570}}) {
    Rig rig;
    rig.controller->Write(ControlMessage(kCode60000));
    rig.controller->Write(Frame(0x09, 0, c.points));
    ASSERT_TRUE(rig.dac.WaitUntil(Frames(1))) << c.points;
    const Bytes sent = OfKind(rig.dac.Recorded(), Kind::kFrame).front().bytes;
    // 7 bytes per point plus the 5-byte trailer.
    ASSERT_EQ(sent.size(), c.sentPoints * 7 + 5) << c.points;
    const auto trailer = sent.end() - 5;
    EXPECT_EQ(Bytes(trailer, sent.end()), (Bytes{static_cast<std::uint8_t>(c.sentRate & 0xFF),
                                                 static_cast<std::uint8_t>(c.sentRate >> 8),
                                                 static_cast<std::uint8_t>(c.sentPoints & 0xFF),
                                                 static_cast<std::uint8_t>(c.sentPoints >> 8), 0}))
        << c.points;
  }
}

TEST(HeliosController, EveryWayOfGoingDarkSendsTheStopCommand) {
  struct Case {
    const char* way;
    std::function<void(Rig&)> goDark;
  };
  // Each way of going dark must end with a stop sent after the last frame, within 3s.
  for (const Case& c : {
           Case{"go dark", [](Rig& rig) { rig.controller->GoDark(); }},
           Case{"a frame with no lit point",
                [](Rig& rig) {
                  // A single record that is blanked.
                  rig.controller->Write(Bytes{1, 1, 0, 0});
                }},
           Case{"nobody feeds it", [](Rig&) {}},
           Case{"exit", [](Rig& rig) { rig.controller.reset(); }},
       }) {
    Rig rig;
    rig.controller->Write(Frame(0x09, 0, 20));
    ASSERT_TRUE(rig.dac.WaitUntil(Frames(1))) << c.way;
    c.goDark(rig);
    EXPECT_TRUE(rig.dac.WaitUntil(StoppedAfterTheFrame, 3s)) << c.way;
  }
}

TEST(HeliosController, UnpluggedIsReportedAndOutputResumesWhenPluggedBack) {
  Rig rig;
  ASSERT_TRUE(rig.controller->Write(Frame(0x09, 0, 20)));
  ASSERT_TRUE(rig.dac.WaitUntil(Frames(1)));

  rig.dac.SetPlugged(false);
  // This writes repeatedly until Write returns the wanted result or 3s pass.
  const auto writeUntil = [&](bool accepted) {
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (rig.controller->Write(Frame(0x09, 0, 20)) != accepted) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      std::this_thread::sleep_for(2ms);
    }
    return true;
  };
  ASSERT_TRUE(writeUntil(false));
  // Many failing writes give only one report.
  EXPECT_EQ(rig.Reports(), std::vector<std::string>{"Helios-0 does not answer"});

  rig.dac.SetPlugged(true);
  ASSERT_TRUE(writeUntil(true));
  EXPECT_TRUE(rig.dac.WaitUntil(Frames(2)));
  EXPECT_EQ(rig.Reports(),
            (std::vector<std::string>{"Helios-0 does not answer", "Helios-0 answers again"}));
}

// A DAC on bus 1, port 2, whose interrupt reply says ready, is found by discovery and written to
// through the bus.
TEST(HeliosController, ReachesTheDacOnItsEndpointsThroughTheUsbBus) {
  const auto usb = std::make_shared<testing::FakeUsbBus>();
  const int id = usb->Plug({1, {2}}, kHeliosVendorId, kHeliosProductId);
  usb->SetInterruptReply(id, {0x83, 1});
  PlaySettings settings;
  HeliosDiscovery discovery(usb, settings, {});
  const auto controllers = discovery.Present();
  ASSERT_EQ(controllers.size(), 1u);
  ASSERT_TRUE(controllers[0]->Write(Frame(0x09, 0, 1)));

  const auto deadline = std::chrono::steady_clock::now() + 5s;
  // This polls until two writes are seen, or for 5s.
  while (usb->SeenBy(id).writes.size() < 2 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(2ms);
  const auto seen = usb->SeenBy(id);
  EXPECT_EQ(seen.alternateSetting, 1);
  ASSERT_GE(seen.writes.size(), 2u);
  // The status request goes to endpoint 0x06, and the one-point frame to endpoint 0x02.
  EXPECT_EQ(seen.writes[0], (std::pair<std::uint8_t, Bytes>{0x06, {0x03, 0}}));
  EXPECT_EQ(seen.writes[1].first, 0x02);
  EXPECT_EQ(seen.writes[1].second.size(), 7u + 5u);
}

}  // namespace
}  // namespace ravix
