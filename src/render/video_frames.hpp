#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "core/status.hpp"
#include "output/beam_raster.hpp"
#include "render/video_writer.hpp"
#include "render/virtual_controllers.hpp"
#include "render/virtual_play_run.hpp"

namespace ravix {

// Where one controller's view is drawn in the picture.
struct ViewPlacement {
  int controller = 0;
  PictureTile tile;
};

// `count` square views side by side in a row, centred in a square picture of
// `size` pixels.
std::vector<PictureTile> TilesInRow(int count, int size);

struct VideoFrames {
  VideoFormat format;
  std::size_t count = 0;
  std::vector<ViewPlacement> views;
};

// Told the number of frames written after each one; false to cancel.
using RenderProgress = std::function<bool(std::size_t written)>;

inline constexpr const char* kRenderCancelledText = "cancelled";

// Plays `run` on `controllers` from the clock's time and writes `frames.count`
// frames: each shows what the controllers showed during its interval of
// 1 / fps seconds. Does not finish the writer. The writer's error, or
// kRenderCancelledText when the progress cancelled.
Status RenderVideoFrames(VirtualPlayRun& run, VirtualClock& clock, VirtualControllers& controllers,
                         const VideoFrames& frames, VideoWriter& writer,
                         const RenderProgress& progress);

}  // namespace ravix
