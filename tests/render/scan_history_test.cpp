#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "render/scan_history.hpp"

namespace ravix::testing {
namespace {

using namespace std::chrono_literals;
using Clock = ScanHistory::Clock;

constexpr PackedColour kRed = 0x0000FF;
constexpr PackedColour kGreen = 0x00FF00;

// `points` lit records of one colour (bit 0 on, 8 red, 4 green).
std::vector<std::uint8_t> Frame(std::size_t points, std::uint8_t colourBits) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < points; ++i) {
    const auto x = static_cast<std::uint8_t>(i % 256);
    bytes.insert(bytes.end(), {colourBits, 0, x, 10});
  }
  return bytes;
}

struct Seen {
  std::size_t segments = 0;
  float intensity = 0;
};

Seen SeenIn(const std::vector<BeamSegment>& segments, PackedColour colour) {
  Seen seen;
  for (const BeamSegment& s : segments) {
    if (s.colour == colour) {
      ++seen.segments;
      seen.intensity = s.intensity;
    }
  }
  return seen;
}

// Frame A (red) arrives at 0 and takes 10 ms to scan; frame B (green) takes
// over at 50 ms. A frame repeats until the next one and then fades over one
// scan.
TEST(ScanHistory, FramesRepeatUntilReplacedThenFadeOverOneScan) {
  const Clock::time_point t0{};
  ScanHistory history;
  history.Receive(std::vector<std::uint8_t>{0x00, 0}, t0);  // scan rate code 0: 60000 points/s
  const auto scan = history.Receive(Frame(600, 0x09), t0);
  using Milliseconds = std::chrono::duration<double, std::milli>;
  EXPECT_NEAR(Milliseconds(scan).count(), 10.0, 0.01);
  history.Receive(Frame(600, 0x05), t0 + 50ms);

  struct Case {
    Clock::duration from, to;
    Seen red, green;
  } const cases[] = {
      {0ms, 33ms, {600, 1.0f}, {0, 0}},          // scanned over and over
      {0ms, 5ms, {300, 1.0f}, {0, 0}},           // half of the first scan
      {45ms, 55ms, {600, 0.875f}, {300, 1.0f}},  // half a scan, then fading
      {61ms, 70ms, {0, 0}, {600, 1.0f}},         // faded out
      {-20ms, 0ms, {0, 0}, {0, 0}},              // nothing yet
  };
  std::vector<BeamSegment> segments;
  for (const Case& c : cases) {
    history.Visible(t0 + c.from, t0 + c.to, segments);
    const Seen red = SeenIn(segments, kRed);
    const Seen green = SeenIn(segments, kGreen);
    const auto label = std::to_string(c.from.count()) + ".." + std::to_string(c.to.count());
    // The scan period is a whole number of nanoseconds per point: a segment either way.
    EXPECT_NEAR(red.segments, c.red.segments, 1) << label;
    EXPECT_NEAR(red.intensity, c.red.intensity, 0.01) << label;
    EXPECT_NEAR(green.segments, c.green.segments, 1) << label;
    EXPECT_NEAR(green.intensity, c.green.intensity, 0.01) << label;
  }

  // Once A can no longer be seen it is dropped; B stays.
  history.Forget(t0 + 61ms);
  history.Visible(t0 + 45ms, t0 + 55ms, segments);
  EXPECT_EQ(SeenIn(segments, kRed).segments, 0u);
  EXPECT_NEAR(SeenIn(segments, kGreen).segments, 300, 1);
}

}  // namespace
}  // namespace ravix::testing
