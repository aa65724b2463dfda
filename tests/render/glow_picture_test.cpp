#include "output/glow_picture.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "output/virtual_clock.hpp"
#include "render/video_frames.hpp"
#include "render/virtual_controllers.hpp"
#include "render/virtual_play_run.hpp"
#include "support/memory_video_writer.hpp"

namespace ravix::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kSide = 256;

// A play with nothing left to do: the render draws only what the controller
// was given by hand.
class EndedPlay : public ActivePlay {
 public:
  bool Running() override { return false; }
  Clock::time_point FireTimers(Clock::time_point now) override { return now; }
  void Stop() override {}
};

// The laser view with "Glow" ticked draws a frame as the video shows it:
// the same raster, the same orientation.
TEST(GlowPicture, DrawsAFrameAsTheRenderedVideoShowsIt) {
  const std::vector<std::uint8_t> scanRate = {0, 100};
  // A dark move to device (200, 200), then red to (150, 200) and green to
  // (150, 150): the view's top-left quarter.
  const std::vector<std::uint8_t> frame = {9, 1, 200, 200, 9, 0, 150, 200, 5, 0, 150, 150};
  const LaserView::Clock::time_point t0{};
  VirtualClock clock(t0);
  VirtualControllers controllers(clock, 1);
  LaserView view(1h);  // no noticeable fade within the test
  for (const auto& bytes : {scanRate, frame}) {
    controllers.History(0).Receive(bytes, t0);
    view.Receive(bytes, t0);
  }
  EndedPlay play;
  VirtualPlayRun run(play, clock);
  MemoryVideoWriter video;
  const VideoFrames frames{{kSide, 30}, 1, {{0, PictureTile{0, 0, kSide}}}};
  ASSERT_TRUE(RenderVideoFrames(run, clock, controllers, frames, video, {}));
  ASSERT_EQ(video.frames.size(), 1u);

  GlowPicture glow;
  const std::span<const std::uint8_t> picture = glow.Draw(view, t0 + 10ms, kSide);
  ASSERT_EQ(picture.size(), video.frames[0].size());
  int largestDifference = 0;
  int lit = 0;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    largestDifference = std::max(largestDifference, std::abs(picture[i] - video.frames[0][i]));
    const int x = static_cast<int>(i / 3) % kSide;
    const int y = static_cast<int>(i / 3) / kSide;
    if (picture[i] > 0) {
      EXPECT_TRUE(x < kSide / 2 && y < kSide / 2) << x << ", " << y;
      ++lit;
    }
  }
  EXPECT_LE(largestDifference, 1);
  EXPECT_GT(lit, 100);
}

}  // namespace
}  // namespace ravix::testing
