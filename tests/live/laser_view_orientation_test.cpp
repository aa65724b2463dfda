/*
 * Checks that four players put a line in the same place and direction on the laser view: drawing
 * playback, quick play of a drawing, quick play of ILDA frames, and page play. Each play loop is
 * captured as hex-encoded writes, and Shown replays them into a LaserView and collects the lit
 * segments.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/ilda_image.hpp"
#include "drawing/drawing_playback.hpp"
#include "live/quick_pages_player.hpp"
#include "live/quick_player.hpp"
#include "output/frame_capture.hpp"
#include "output/laser_view.hpp"
#include "support/points.hpp"

namespace ravix {
namespace {

using namespace std::chrono_literals;
using testing::P;

// Reads the string two hex digits at a time; a trailing odd digit is skipped.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// The lit stretches of the laser view after it received `writes`.
std::vector<BeamSegment> Shown(const std::vector<std::string>& writes) {
  // Every write is received at one instant, and the view is read one second later.
  LaserView view(10s);
  const LaserView::Clock::time_point t0{};
  for (const std::string& write : writes)
    view.Receive(FromHex(write), t0);
  std::vector<BeamSegment> visible;
  view.Visible(t0 + 1s, visible);
  return visible;
}

// A short line in the top-left quarter of a drawing (x 10..60, y 20): every
// player shows it in the top-left quarter of the laser view.
TEST(LaserViewOrientation, EveryPlayerShowsThePictureTheWayTheEditorDoes) {
  const Drawing line = {{P(10, 20, 2, 1, 1), P(60, 20, 2, 1)}};
  // The picture player takes editor coordinates, so its line is drawn at twice the scale to land
  // on the same spot.
  const Drawing editorLine = {{P(20, 40, 2, 1, 1), P(120, 40, 2, 1)}};  // double scale
  TILDAimage ilda;
  // ILDA coordinates are centred with y pointing up, so the line sits at negative x and positive
  // y.
  ilda.frames.emplace_back().points = {P(-118, 107, 0, 1, 1), P(-68, 107, 0, 1)};  // y up

  struct Case {
    const char* player;
    std::vector<std::string> writes;
  };
  const auto quick = [](QuickPlayMode mode, const Drawing& drawing, std::vector<Drawing> frames) {
    auto job = std::make_shared<QuickPlayJob>();
    job->drawing = drawing;
    job->frames = std::move(frames);
    job->channel = std::make_shared<QuickPlayChannel>();
    LiveState live;
    return CapturePlayLoop(QuickPlayLoop(mode, job), live, FrameCaptureOptions{2});
  };
  LiveState drawingLive;
  LiveState pagesLive;
  const Case cases[] = {
      {"picture", CapturePlayLoop(DrawingPlaybackLoop(MakeDrawingPlayCopy(editorLine), {}),
                                  drawingLive, FrameCaptureOptions{2})},
      {"quick", quick(QuickPlayMode::kDrawing, MakeQuickDrawingCopy(line), {})},
      {"quick ilda", quick(QuickPlayMode::kIlda, {}, MakeQuickIldaCopy(ilda))},
      {"pages", CapturePlayLoop(QuickPagesLoop({std::make_shared<const FrameList>(FrameList{line}),
                                                std::make_shared<PagesPlayChannel>()}),
                                pagesLive, FrameCaptureOptions{2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player);
    const std::vector<BeamSegment> shown = Shown(c.writes);
    ASSERT_FALSE(shown.empty());
    for (const BeamSegment& s : shown) {
      // Values below 128 on both axes keep the whole segment in the top-left quarter.
      EXPECT_LT(std::max({s.x0, s.x1, s.y0, s.y1}), 128);
      EXPECT_GT(s.x1, s.x0);  // drawn from left to right, as in the drawing
    }
  }
}

}  // namespace
}  // namespace ravix
