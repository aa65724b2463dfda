/*
 * Tests IdnController streaming to a loopback IdnReceiver. Each Rig sets a scan rate with a
 * control message, and the controller then sends frames from its own thread, repeats the latest
 * frame, and sends keepalives and configuration. It closes the channel after a dark frame on
 * GoDark, on destruction or when frames stop. Tests poll the receiver's record for frame content,
 * durations, closes and timing, and check what is reported when the receiver is occupied or
 * refuses.
 */
#include "output/idn_controller.hpp"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "support/controller_writes.hpp"
#include "support/idn_receiver.hpp"
#include "support/wait_until.hpp"

namespace ravix {
namespace {

using namespace std::chrono_literals;
using testing::Bytes;
using testing::ControlMessage;
using testing::Frame;
using testing::IdnReceivedFrame;
using testing::IdnReceiver;
using testing::IdnSample;
using testing::WaitUntil;

// Scan rate codes: (250 - code) x 240 points per second.
constexpr std::uint8_t kCode36000 = 100;
// Code 249 gives 1 x 240 = 240 pps, and code 100 gives 150 x 240 = 36,000.
constexpr std::uint8_t kCode240 = 249;

// Device x runs right to left on the projector; y 64 is below the middle.
IdnSample Sample(std::size_t deviceX, std::uint8_t red, std::uint8_t green) {
  // Record x 0 maps to -32768 + 255 x 257 = 32767, so x is mirrored. y 64 maps to -32768 + 16448 =
  // -16320.
  return {static_cast<std::int16_t>(-32768 + static_cast<int>(255 - deviceX % 256) * 257),
          -32768 + 64 * 257, red, green, 0};
}

bool Dark(const IdnReceivedFrame& frame) {
  return std::all_of(frame.samples.begin(), frame.samples.end(),
                     [](const IdnSample& s) { return s.red == 0 && s.green == 0 && s.blue == 0; });
}

// Lines are guarded because the controller reports from its own thread.
class Reports {
 public:
  IdnController::Report Sink() {
    return [this](const std::string& message) {
      const std::lock_guard lock(mutex_);
      lines_.push_back(message);
    };
  }
  std::vector<std::string> Lines() {
    const std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

struct Rig {
  explicit Rig(std::uint8_t scanRateCode = kCode36000) {
    // The scan rate message is retried until Write accepts it, for up to 2s.
    EXPECT_TRUE(WaitUntil([&] { return controller->Write(ControlMessage(scanRateCode)); }, 2s));
  }

  IdnReceiver receiver;
  PlaySettings settings;
  Reports reports;
  // Declared last, so the controller is destroyed before the receiver and reports it sends to.
  std::unique_ptr<IdnController> controller =
      std::make_unique<IdnController>("127.0.0.1", receiver.port(), settings, reports.Sink());
};

TEST(IdnController, FramesArriveInTurnUprightAndGoingDarkClosesAfterABlankFrame) {
  Rig rig;
  EXPECT_EQ(rig.controller->Identity(), "idn:127.0.0.1:" + std::to_string(rig.receiver.port()));
  EXPECT_EQ(rig.controller->DisplayName(), "IDN-127.0.0.1");

  // 300 points take more than one datagram.
  const auto written = std::chrono::steady_clock::now();
  ASSERT_TRUE(rig.controller->Write(Frame(9, 0, 300)));  // red, x 0..299
  // The write lasts one pass of the frame, as a USB controller's does.
  EXPECT_GE(std::chrono::steady_clock::now() - written, 300 * 1'000'000us / 36000);
  ASSERT_TRUE(WaitUntil([&] { return !rig.receiver.Reader().frames().empty(); }, 2s));
  rig.controller->Write(Frame(5, 44, 100));  // green, x 44..143
  ASSERT_TRUE(
      WaitUntil([&] { return rig.receiver.Reader().frames().back().samples.size() == 100; }, 2s));
  rig.controller->GoDark();
  ASSERT_TRUE(WaitUntil([&] { return rig.receiver.Reader().closes() == 1; }, 2s));

  const auto reader = rig.receiver.Reader();
  EXPECT_EQ(reader.problems(), std::vector<std::string>{});
  EXPECT_FALSE(reader.open());
  const auto& frames = reader.frames();
  // The red frame repeats until the green one takes over.
  const auto green = std::find_if(frames.begin(), frames.end(),
                                  [](const auto& f) { return f.samples.size() == 100; });
  // The green frame must follow at least one red frame and must not be the last frame, which is
  // the dark one.
  ASSERT_NE(green, frames.begin());
  ASSERT_LT(green, frames.end() - 1);
  for (auto f = frames.begin(); f != frames.end() - 1; ++f) {
    const bool red = f < green;
    ASSERT_EQ(f->samples.size(), red ? 300u : 100u);
    // 300 / 36000 s is 8333 µs, and 100 / 36000 s is 2777 µs, truncated.
    EXPECT_EQ(f->duration, red ? 8333u : 2777u);
    for (std::size_t i = 0; i < f->samples.size(); ++i)
      EXPECT_EQ(f->samples[i], red ? Sample(i, 255, 0) : Sample(44 + i, 0, 255)) << i;
  }
  // Last, the green frame dark.
  EXPECT_EQ(frames.back().samples.size(), 100u);
  EXPECT_TRUE(Dark(frames.back()));
  // The dark frame keeps the green frame's positions and zeroes only the colour.
  EXPECT_EQ(frames.back().samples.front().x, Sample(44, 0, 0).x);
  EXPECT_TRUE(rig.reports.Lines().empty());
}

TEST(IdnController, AUnitOccupiedByItsOwnStreamIsNotReported) {
  Rig rig;
  ASSERT_TRUE(rig.controller->Write(Frame(9, 0, 10)));
  ASSERT_TRUE(WaitUntil([&] { return !rig.receiver.Reader().frames().empty(); }, 2s));
  // While the channel is open, an occupied status is taken as this controller's own stream.
  rig.controller->TakeUnitStatus(0x11);  // occupied, real-time capable
  rig.controller->GoDark();
  ASSERT_TRUE(WaitUntil([&] { return rig.receiver.Reader().closes() == 1; }, 2s));
  EXPECT_TRUE(rig.reports.Lines().empty());
  // With the channel closed, the client is another one.
  rig.controller->TakeUnitStatus(0x11);
  EXPECT_EQ(rig.reports.Lines(),
            std::vector<std::string>{"IDN-127.0.0.1 reports: occupied by another client"});
}

TEST(IdnController, ALongPassKeepsTheChannelOpenAndExitClosesIt) {
  // At 240 pps a 120-point frame lasts half a second, longer than the gaps allowed between
  // keepalives and configuration.
  Rig rig(kCode240);
  // Half a second a pass: the configuration comes between the frames.
  rig.controller->Write(Frame(15, 0, 120));
  std::this_thread::sleep_for(700ms);  // the frame held, as a player might
  rig.controller.reset();
  // The close is sent; the receiver's thread may not have read it yet.
  ASSERT_TRUE(WaitUntil([&] { return rig.receiver.Reader().closes() == 1; }, 2s));

  const auto reader = rig.receiver.Reader();
  EXPECT_EQ(reader.problems(), std::vector<std::string>{});
  // Holding the frame for 700ms must still bring keepalives, configuration at least every 200ms
  // and no silence of 500ms.
  EXPECT_GE(reader.keepalives(), 5);
  EXPECT_LT(reader.longestWithoutConfiguration(), 200ms);
  EXPECT_LT(reader.longestSilence(), 500ms);
  ASSERT_GE(reader.frames().size(), 3u);  // two passes, then the blank frame
  EXPECT_FALSE(Dark(reader.frames()[1]));
  EXPECT_TRUE(Dark(reader.frames().back()));
  EXPECT_EQ(reader.closes(), 1);
}

TEST(IdnController, AnEndedPlayerLeavesTheChannelClosedUntilTheNextFrame) {
  Rig rig;
  rig.controller->Write(Frame(15, 0, 200));
  const auto lastFrame = std::chrono::steady_clock::now();
  // With no more frames, the controller closes on its own after at least 900ms, ending with a dark
  // frame.
  ASSERT_TRUE(WaitUntil([&] { return rig.receiver.Reader().closes() == 1; }, 3s));
  EXPECT_GE(std::chrono::steady_clock::now() - lastFrame, 900ms);
  EXPECT_TRUE(Dark(rig.receiver.Reader().frames().back()));

  rig.controller->Write(Frame(15, 0, 200));
  // The next frame reopens the channel.
  EXPECT_TRUE(WaitUntil([&] { return rig.receiver.Reader().open(); }, 1s));
  EXPECT_EQ(rig.receiver.Reader().problems(), std::vector<std::string>{});
}

TEST(IdnController, ARefusingReceiverIsReportedAndTheStreamResumesWhenItIsBack) {
  std::uint16_t port = 0;
  {
    // The receiver is destroyed at once, so nothing answers on its port until one is opened there
    // again.
    const IdnReceiver gone;  // its port is free again afterwards
    port = gone.port();
  }
  PlaySettings settings;
  Reports reports;
  IdnController controller("127.0.0.1", port, settings, reports.Sink());
  const std::string refused = "IDN-127.0.0.1 does not answer at 127.0.0.1:" + std::to_string(port);
  // This writes a frame on every poll until done() holds, or for 3s.
  const auto playUntil = [&](const std::function<bool()>& done) {
    return WaitUntil(
        [&] {
          controller.Write(Frame(15, 0, 100));
          return done();
        },
        3s);
  };
  ASSERT_TRUE(playUntil([&] { return !reports.Lines().empty(); }));
  // The refusal is reported once, however many writes fail.
  EXPECT_EQ(reports.Lines(), std::vector<std::string>{refused});

  // A new receiver on the same port must get frames again and produce a single "answers again"
  // report.
  const IdnReceiver back(port);
  ASSERT_TRUE(playUntil([&] { return !back.Reader().frames().empty(); }));
  EXPECT_EQ(reports.Lines(), (std::vector<std::string>{refused, "IDN-127.0.0.1 answers again"}));
}

}  // namespace
}  // namespace ravix
