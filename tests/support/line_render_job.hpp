#pragma once

#include <gtest/gtest.h>

#include "core/drawing_file.hpp"
#include "core/palette.hpp"
#include "render/render_to_video.hpp"
#include "support/points.hpp"
#include "support/temp_folder.hpp"

namespace ravix::testing {

// A looping drawing of one red line in `folder`, rendered small to a GIF
// beside it for `seconds`.
inline RenderJob LineJob(const TempFolder& folder, long seconds) {
  const auto file = folder / "line.ddr";
  EXPECT_TRUE(
      DrawingFileWrite(file, Drawing{{P(60, 60, 2, kColourRed), P(180, 200, 2, kColourRed)}}, 2));
  RenderJob job;
  job.file = file;
  job.request.out = (folder / "line.gif").string();
  job.request.format = {32, 10};
  job.seconds = seconds;
  return job;
}

}  // namespace ravix::testing
