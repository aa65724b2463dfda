/*
 * Checks that BackgroundRender runs a LineJob without blocking the caller. The test polls Done
 * until the render ends, then reads its result, its frame counts and its output file. Cancelling a
 * long render, or destroying it while it runs, leaves only the drawing in the folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "render/background_render.hpp"
#include "support/line_render_job.hpp"
#include "support/temp_folder.hpp"

namespace ravix::testing {
namespace {

using namespace std::chrono_literals;

// Polls every 5 ms for up to 60 s and returns the final Done, so a render that never ends shows up
// as a failure instead of a hang.
bool WaitDone(const BackgroundRender& render) {
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!render.Done() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  return render.Done();
}

TEST(BackgroundRender, WritesTheVideoAndCountsItsFrames) {
  TempFolder folder;
  BackgroundRender render(Workspace(folder.path()), LineJob(folder, 2));
  ASSERT_TRUE(WaitDone(render));
  EXPECT_EQ(render.result().end, RenderEnd::kWritten) << render.result().error;
  // The job of length 2 yields 20 frames, and all of them are written.
  EXPECT_EQ(render.count(), 20u);
  EXPECT_EQ(render.written(), 20u);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "line.gif"));
}

TEST(BackgroundRender, CancelledRenderLeavesNothingBehind) {
  TempFolder folder;
  {
    // Far too long to finish before the cancel.
    BackgroundRender render(Workspace(folder.path()), LineJob(folder, 3600));
    render.Cancel();
    ASSERT_TRUE(WaitDone(render));
    EXPECT_EQ(render.result().end, RenderEnd::kCancelled);
  }
  {
    // Destroyed while it renders: cancelled and joined.
    BackgroundRender render(Workspace(folder.path()), LineJob(folder, 3600));
    std::this_thread::sleep_for(50ms);
  }
  // After both renders only line.ddr remains: no partial line.gif or other file is left behind.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename(), "line.ddr");
}

}  // namespace
}  // namespace ravix::testing
