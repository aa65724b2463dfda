/*
 * Tests drawing playback: the play copy made from an editor drawing, the writes the play loop
 * sends, and how the loop reacts to settings changes, stop requests and controllers that come and
 * go. Capture runs the loop under frame capture for a fixed number of writes and returns each
 * write as text. RunWithObserver instead runs the loop on a SimulatedDriver and watches one
 * controller's writes through a callback, which is also the only way to stop it. kFrame is the
 * expected write for kDrawing.
 */
#include "drawing/drawing_playback.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "output/frame_capture.hpp"
#include "output/simulated_driver.hpp"
#include "support/points.hpp"

namespace ravix {
namespace {

using testing::P;

using Lines = std::vector<std::string>;

// (0, 0) white; (128, 128) red, blanked, a vertex; an empty object; (255, 255) black.
const Drawing kDrawing = {{P(0, 0, 0, 1), P(128, 128, 2, 2, 1)}, {}, {P(255, 255, 0, 0)}};
constexpr const char* kFrame = "0f00ffff09037f7f00000000";

Lines Capture(const Drawing& drawing, LiveState& live, std::size_t writes,
              std::atomic<bool>* tick = nullptr) {
  // The loop is built with an empty status callback.
  return CapturePlayLoop(DrawingPlaybackLoop(drawing, {}), live, FrameCaptureOptions{writes, tick});
}

// Runs the loop in this thread on `driver`; `onWrite` sees each write to the
// master with its 1-based count.
void RunWithObserver(SimulatedDriver& driver, LiveState& live, int observed,
                     const std::function<void(std::size_t, const ControllerEvent&)>& onWrite,
                     std::vector<std::string>* status = nullptr) {
  std::size_t count = 0;
  // Counts only writes to controller `observed`; writes to the others go unseen.
  driver.SetObserver([&](int n, const ControllerEvent& e) {
    if (n == observed)
      onWrite(++count, e);
  });
  const ControllerBus bus(driver, std::chrono::microseconds{0});
  StatusCallback showStatus;
  if (status)
    showStatus = [status](const std::string& text) { status->push_back(text); };
  // Blocks until onWrite sets a stop, so every caller must stop the loop from inside its callback.
  DrawingPlaybackLoop(kDrawing, showStatus)(PlayContext{live, bus});
}

TEST(DrawingPlayback, PlayCopyHalvesLimitsAndNormalisesBlanking) {
  const Drawing editor = {{P(-3, 511, 2, 4, 5), P(3, 256, 300, 9)}, {}};
  const Drawing copy = MakeDrawingPlayCopy(editor);
  ASSERT_EQ(copy.size(), 2u);
  // Coordinates are limited and halved: 511 becomes 255, 256 becomes 128, 3 becomes 1 and -3 ends
  // at 0; blanking 5 becomes 1.
  EXPECT_EQ(copy[0], (DrawingObject{P(0, 255, 2, 4, 1), P(1, 128, 300, 9)}));
  EXPECT_TRUE(copy[1].empty());
}

TEST(DrawingPlayback, SendsTheControlMessageThenTheDrawingOverAndOver) {
  LiveState live;
  // The first write is the control message, then the drawing repeats on each pass.
  EXPECT_EQ(Capture(kDrawing, live, 3), (Lines{"6464", kFrame, kFrame}));
  EXPECT_FALSE(live.control.playing);
  LiveState empty;
  // An empty drawing still gets passes, each writing nothing.
  EXPECT_EQ(Capture(Drawing{{}}, empty, 3), (Lines{"6464", "", ""}));
}

TEST(FrameCapture, LowersSettingsChangedAndTicksAfterPointData) {
  LiveState live;
  std::atomic<bool> tick{false};
  live.control.settingsChanged = true;
  // With only the control message written, settingsChanged stays raised and tick stays false.
  EXPECT_EQ(Capture(kDrawing, live, 1, &tick), Lines{"6464"});
  EXPECT_TRUE(live.control.settingsChanged);
  EXPECT_FALSE(tick);
  // Cleared so the second capture runs again.
  live.control.stopRequested = false;
  // Two writes include point data, which lowers settingsChanged and sets tick.
  EXPECT_EQ(Capture(kDrawing, live, 2, &tick).size(), 2u);
  EXPECT_FALSE(live.control.settingsChanged);
  EXPECT_TRUE(tick);
}

TEST(DrawingPlayback, ScanRateChangeSendsOneControlMessageBeforeTheNextPass) {
  SimulatedDriver driver(1);
  LiveState live;
  live.devices.SetMasterDevice("ezusb-0");
  Lines writes;
  RunWithObserver(driver, live, 0, [&](std::size_t count, const ControllerEvent& e) {
    writes.push_back(LowerHex(e.bytes));
    if (count == 2)
      live.settings.scanRateCode = 50;
    if (count == 5)
      live.control.stopRequested = true;
  });
  EXPECT_EQ(writes, (Lines{"6464", kFrame, "6432", kFrame, kFrame}));
}

TEST(DrawingPlayback, StopDuringAPassEndsBeforeTheNextTransfer) {
  SimulatedDriver driver(1);
  LiveState live;
  live.devices.SetMasterDevice("ezusb-0");
  Lines status;
  RunWithObserver(
      driver, live, 0,
      [&](std::size_t count, const ControllerEvent&) {
        if (count == 2)
          StopPlay(live.control);
      },
      &status);
  EXPECT_EQ(driver.WriteCount(0), 2u);
  // Stopping while the loop runs writes nothing more and reports one status line.
  EXPECT_EQ(status, Lines{"Over..."});
}

TEST(DrawingPlayback, ControllerThatVanishesIsSkippedAndServedAgainWhenBack) {
  SimulatedDriver driver(2);
  LiveState live;
  live.devices.SetMasterDevice("ezusb-0");
  live.devices.SetExtraDevices({"Usb-1"});
  live.devices.extraDevicesEnabled = true;
  // Counts writes to controller 1; controller 0 is unplugged at count 4, plugged back at 7, and
  // playback stops at 10.
  RunWithObserver(driver, live, 1, [&](std::size_t count, const ControllerEvent&) {
    if (count == 4)
      driver.SetPlugged(0, false);  // after the control message and 3 frames
    if (count == 7)
      driver.SetPlugged(0, true);
    if (count == 10)
      live.control.stopRequested = true;
  });
  // Controller 1 sees every write up to the stop.
  EXPECT_EQ(driver.WriteCount(1), 10u);
  EXPECT_EQ(driver.WriteCount(0), 7u);  // frames 4 to 6 were lost
  const auto events = driver.Events(0);
  // After coming back, controller 0 ends on a plain frame write.
  EXPECT_EQ(LowerHex(events.back().bytes), kFrame);
}

}  // namespace
}  // namespace ravix
