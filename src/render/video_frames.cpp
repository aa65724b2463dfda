/*
 * Produces video frames from a play running in virtual time. For each frame, the run is first
 * advanced to the frame's end. Each view's controller history then gives the beam segments visible
 * during that interval, and these are drawn into the view's tile. The finished RGB picture goes to
 * the writer before the progress callback may cancel.
 */
#include "render/video_frames.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace ravix {

std::vector<PictureTile> TilesInRow(int count, int size) {
  std::vector<PictureTile> tiles;
  if (count <= 0)
    return tiles;
  // Integer division leaves a remainder that is split as margin. With 720 pixels, 3 views give
  // 240-pixel tiles at left 0 and top 240; 7 views give 102-pixel tiles at left 3 and top 309.
  const int tileSize = size / count;
  const int left = (size - tileSize * count) / 2;
  const int top = (size - tileSize) / 2;
  for (int i = 0; i < count; ++i)
    tiles.push_back(PictureTile{left + i * tileSize, top, tileSize});
  return tiles;
}

Status RenderVideoFrames(VirtualPlayRun& run, VirtualClock& clock, VirtualControllers& controllers,
                         const VideoFrames& frames, VideoWriter& writer,
                         const RenderProgress& progress) {
  using Clock = VirtualClock::Clock;
  const Clock::time_point start = clock.Now();
  // Each start is computed from the run's start rather than by adding steps, so rounding does not
  // accumulate: at 30 fps frame 1 starts 33,333,333 ns in and frame 3 exactly 100 ms in.
  const auto frameStart = [&](std::size_t i) {
    return start + std::chrono::nanoseconds(static_cast<std::int64_t>(i) * 1'000'000'000 /
                                            frames.format.fps);
  };
  BeamRaster raster(frames.format.size);
  // One buffer of size * size * 3 bytes, reused for every frame.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(frames.format.size) * frames.format.size *
                                3);
  std::vector<BeamSegment> segments;
  for (std::size_t i = 0; i < frames.count; ++i) {
    const Clock::time_point from = frameStart(i);
    const Clock::time_point to = frameStart(i + 1);
    // The play must reach the frame's end before its history for the interval from `from` to `to`
    // is complete.
    run.RunUntil(to);
    raster.Clear();
    for (const ViewPlacement& view : frames.views) {
      ScanHistory& history = controllers.History(view.controller);
      // Refills `segments` for this view. Forget then discards history up to `to`, which no later
      // frame asks for.
      history.Visible(from, to, segments);
      for (const BeamSegment& segment : segments)
        raster.Draw(segment, view.tile);
      history.Forget(to);
    }
    raster.Finish(rgb);
    if (Status written = writer.WriteFrame(rgb); !written)
      return written;
    // Progress is told i + 1, the frames written so far. Returning false stops the render with
    // kRenderCancelledText.
    if (progress && !progress(i + 1))
      return Status::Failure(kRenderCancelledText);
  }
  return {};
}

}  // namespace ravix
