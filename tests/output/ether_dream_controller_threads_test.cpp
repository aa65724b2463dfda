/*
 * Tests the Ether Dream network controller against a local emulator. Frames written to it are
 * streamed as points, each write lasting about one pass of the frame, and a rate change takes
 * effect on the next frame's first point. Other tests cover the buffer under load, an emergency
 * stop that is reported once and then recovered, and a drained controller that is prepared again
 * quietly. They also check that output goes dark when frames stop, and that an address with
 * nothing listening is reported quickly. Reports reach the test through a callback guarded by a
 * mutex.
 */
#include "output/ether_dream_controller.hpp"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <regex>
#include <thread>

#include "support/controller_writes.hpp"
#include "support/ether_dream_emulator.hpp"
#include "support/wait_until.hpp"

namespace ravix {
namespace {

using namespace std::chrono_literals;
using testing::Bytes;
using testing::ControlMessage;
using testing::EtherDreamEmulator;
using testing::Frame;
using testing::WaitUntil;

// Scan rate codes: (250 - code) x 240 points per second.
constexpr std::uint8_t kCode36000 = 100;
// (250 - 125) x 240 = 30000 points per second.
constexpr std::uint8_t kCode30000 = 125;
// Slow enough that the buffer holds far more than a busy machine's stall.
constexpr std::uint8_t kCode240 = 249;
// (250 - 248) x 240 = 480 points per second.
constexpr std::uint8_t kCode480 = 248;

struct Rig {
  // Retries writing the rate message for up to 3 s until the controller accepts it, so each test
  // starts with its scan rate set.
  explicit Rig(std::uint8_t scanRateCode = kCode36000) {
    EXPECT_TRUE(WaitUntil([&] { return controller.Write(ControlMessage(scanRateCode)); }, 3s));
  }

  // The callback takes the same lock, so the copy never sees a half-added report.
  std::vector<std::string> Reports() {
    const std::lock_guard lock(mutex);
    return reports;
  }

  bool Playing() {
    return emulator.Status().playbackState ==
           static_cast<std::uint8_t>(EtherDreamPlayback::kPlaying);
  }

  // Declared before the controller, which is built from its port, so it is built first and
  // destroyed last.
  EtherDreamEmulator emulator;
  PlaySettings settings;
  std::mutex mutex;
  // Filled by the controller's report callback.
  std::vector<std::string> reports;
  // Declared last so it is destroyed first, while the emulator, mutex and reports it uses still
  // exist.
  EtherDreamController controller{"127.0.0.1", emulator.port(), settings,
                                  [this](const std::string& message) {
                                    const std::lock_guard lock(mutex);
                                    reports.push_back(message);
                                  }};
};

// Joins each command's letter; for example, prepare, data, begin and stop give "pdbs" for matching
// against a pattern.
std::string CommandLetters(const std::vector<EtherDreamEmulator::Command>& commands) {
  std::string letters;
  for (const auto& c : commands)
    letters += c.command;
  return letters;
}

TEST(EtherDreamController, PlaysFramesInTurnWithTheRateOnTheNewFramesFirstPoint) {
  Rig rig(kCode240);
  EXPECT_EQ(rig.controller.Identity(),
            "etherdream:127.0.0.1:" + std::to_string(rig.emulator.port()));
  EXPECT_EQ(rig.controller.DisplayName(), "EtherDream-127.0.0.1");

  const Bytes red = Frame(9, 0, 100);  // red, x 0..99
  const auto written = std::chrono::steady_clock::now();
  // 100 points at 240 per second take 100 x 1000000 / 240 = 416666 us, the least this write may
  // last.
  ASSERT_TRUE(rig.controller.Write(red));
  // The write lasts one pass of the frame, as a USB controller's does.
  EXPECT_GE(std::chrono::steady_clock::now() - written, 100 * 1'000'000us / 240);
  ASSERT_TRUE(WaitUntil([&] { return rig.Playing(); }, 2s));
  // The rate 480 is written before the green frame so it takes effect on that frame's first point.
  rig.controller.Write(ControlMessage(kCode480));
  rig.controller.Write(Frame(5, 100, 100));  // green, x 100..199
  ASSERT_TRUE(WaitUntil([&] { return !rig.emulator.RatesTaken().empty(); }, 2s));
  // Lets some green points play before going dark.
  std::this_thread::sleep_for(100ms);
  rig.controller.GoDark();
  ASSERT_TRUE(WaitUntil(
      [&] {
        const EtherDreamStatus s = rig.emulator.Status();
        // Playback state 0 with an empty buffer means stopped.
        return s.playbackState == 0 && s.bufferFullness == 0;
      },
      2s));

  const auto commands = rig.emulator.Commands();
  // Every command must carry the result 'a', the value the emergency stop test treats as accepted.
  EXPECT_TRUE(
      std::all_of(commands.begin(), commands.end(), [](const auto& c) { return c.result == 'a'; }));
  // Prepare, fill, begin, then the rate queued before the data that takes it, stop.
  EXPECT_TRUE(std::regex_match(CommandLetters(commands), std::regex("pd+bd*qd+s")))
      << CommandLetters(commands);
  EXPECT_EQ(rig.emulator.Status().pointRate, 480u);

  // The red frame repeats whole until the green one starts, with the new rate.
  const auto points = rig.emulator.Points();
  const auto rates = rig.emulator.RatesTaken();
  ASSERT_EQ(rates.size(), 1u);
  EXPECT_EQ(rates[0].pointRate, 480u);
  // The index of the first point played at the new rate.
  const std::size_t first = rates[0].pointIndex;
  ASSERT_GE(first, 100u);
  // A multiple of 100 shows the red frame was never cut mid-pass.
  EXPECT_EQ(first % 100, 0u);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const bool green = i >= first;
    // For example, red point 0 has x 0, giving -32768 + 255 x 257 = 32767, and y 64 gives -32768 +
    // 16448 = -16320.
    const std::size_t x = (green ? 100 : 0) + i % 100;
    // Device x runs right to left on the projector; y 64 is below the middle.
    EXPECT_EQ(points[i].x, -32768 + static_cast<int>(255 - x) * 257) << i;
    EXPECT_EQ(points[i].y, -32768 + 64 * 257) << i;
    EXPECT_EQ(points[i].red, green ? 0 : 65535) << i;
    EXPECT_EQ(points[i].green, green ? 65535 : 0) << i;
    // Only the first green point carries the take-rate flag.
    EXPECT_EQ(points[i].control, i == first ? kEtherDreamTakeRate : 0) << i;
  }
  EXPECT_FALSE(rig.emulator.Underflowed());
  EXPECT_TRUE(rig.Reports().empty());
}

TEST(EtherDreamController, BufferNeverRunsEmptyWhileBothCoresAreBusy) {
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a sanitizer's slowdown says nothing about the pacing";
#endif
  Rig rig;
  std::vector<std::jthread> load;
  // Two spinning threads keep the cores busy while frames are fed.
  for (int i = 0; i < 2; ++i) {
    load.emplace_back([](std::stop_token stop) {
      volatile std::uint64_t spin = 0;
      while (!stop.stop_requested())
        spin = spin + 1;
    });
  }
  rig.controller.Write(ControlMessage(kCode30000));
  // A player's frames: 600 points, 50 a second.
  const auto end = std::chrono::steady_clock::now() + 10s;
  for (std::uint8_t n = 0; std::chrono::steady_clock::now() < end; ++n) {
    // Using n as the first x shifts each frame, and it wraps past 255.
    rig.controller.Write(Frame(15, n, 600));
    std::this_thread::sleep_for(20ms);
  }
  load.clear();
  EXPECT_FALSE(rig.emulator.Underflowed());
  EXPECT_EQ(rig.emulator.Status().pointRate, 30000u);
  // 10 s at 30000 points per second is 300000 points; 280000 leaves some slack.
  EXPECT_GT(rig.emulator.Points().size(), 280'000u);
}

TEST(EtherDreamController, EmergencyStopIsReportedOnceAndOutputResumesAfterIt) {
  Rig rig;
  const Bytes frame = Frame(15, 0, 200);
  rig.controller.Write(frame);
  ASSERT_TRUE(WaitUntil([&] { return rig.Playing(); }, 2s));
  // Playback stops while the controller keeps receiving writes.
  rig.emulator.PressEmergencyStop();
  // A player goes on sending frames meanwhile.
  for (int i = 0; i < 25; ++i) {
    rig.controller.Write(frame);
    std::this_thread::sleep_for(20ms);
  }
  const auto commands = rig.emulator.Commands();
  const auto refused = std::count_if(commands.begin(), commands.end(),
                                     [](const auto& c) { return c.result != 'a'; });
  // Exactly one command is refused and one report made, though 25 more frames were written.
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(rig.Reports(),
            std::vector<std::string>{"EtherDream-127.0.0.1 refused 'd': emergency stop"});
  EXPECT_FALSE(rig.Playing());

  rig.emulator.ReleaseEmergencyStop();
  // After the release, one more frame must start playback again.
  rig.controller.Write(frame);
  EXPECT_TRUE(WaitUntil([&] { return rig.Playing(); }, 2s));
}

TEST(EtherDreamController, AControllerThatRanEmptyIsPreparedAgainWithoutComplaint) {
  Rig rig;
  const Bytes frame = Frame(15, 0, 200);
  rig.controller.Write(frame);
  ASSERT_TRUE(WaitUntil([&] { return rig.Playing(); }, 2s));
  // Commands sent before the drain are left out of the pattern below.
  const std::size_t before = rig.emulator.Commands().size();
  rig.emulator.RunEmpty();
  for (int i = 0; i < 10; ++i) {
    rig.controller.Write(frame);
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(WaitUntil([&] { return rig.Playing(); }, 2s));
  const auto commands = rig.emulator.Commands();
  // At most the one write that met the empty controller, then prepare and begin.
  const std::string after = CommandLetters({commands.begin() + before, commands.end()});
  EXPECT_TRUE(std::regex_match(after, std::regex("d*pd+bd*"))) << after;
  // Running empty is not an error to report.
  EXPECT_TRUE(rig.Reports().empty());
}

TEST(EtherDreamController, GoesDarkWhenNobodyFeedsItAndPlaysAgainOnTheNextFrame) {
  // At 480 points per second, a 200-point frame lasts about 417 ms.
  Rig rig(kCode480);
  rig.controller.Write(Frame(15, 0, 200));
  ASSERT_TRUE(WaitUntil([&] { return rig.Playing(); }, 2s));
  // A player that ended: no more frames.
  const auto lastFrame = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitUntil(
      [&] {
        const EtherDreamStatus s = rig.emulator.Status();
        return s.playbackState == 0 && s.bufferFullness == 0;
      },
      3s));
  // Output goes dark no sooner than 900 ms after the last frame, more than two passes of it.
  EXPECT_GE(std::chrono::steady_clock::now() - lastFrame, 900ms);
  // It ends with a stop command rather than an underflow.
  EXPECT_EQ(rig.emulator.Commands().back().command, 's');
  EXPECT_FALSE(rig.emulator.Underflowed());

  rig.controller.Write(Frame(15, 0, 200));
  EXPECT_TRUE(WaitUntil([&] { return rig.Playing(); }, 2s));
}

TEST(EtherDreamController, AnAddressWithoutControllerIsReportedWithoutHanging) {
  int port = 0;
  {
    // A port that was just free: nothing listens there.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Binding port 0 on loopback lets the system pick a port; closing the socket then leaves
    // nothing listening there.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    close(fd);
  }
  PlaySettings settings;
  std::mutex mutex;
  std::vector<std::string> reports;
  const auto started = std::chrono::steady_clock::now();
  {
    EtherDreamController controller("127.0.0.1", static_cast<std::uint16_t>(port), settings,
                                    [&](const std::string& message) {
                                      const std::lock_guard lock(mutex);
                                      reports.push_back(message);
                                    });
    // The write fails instead of blocking.
    EXPECT_FALSE(controller.Write(Frame(15, 0, 10)));
    // The failure is reported through the callback within 2 s.
    EXPECT_TRUE(WaitUntil(
        [&] {
          const std::lock_guard lock(mutex);
          return !reports.empty();
        },
        2s));
  }
  // Even counting the controller's destruction, everything must finish within 4 s.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
  EXPECT_EQ(reports, std::vector<std::string>{"EtherDream-127.0.0.1 does not answer at 127.0.0.1:" +
                                              std::to_string(port)});
}

}  // namespace
}  // namespace ravix
