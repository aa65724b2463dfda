/*
 * Runs RenderToVideo on a thread of its own and lets other threads read its progress, warnings and
 * result through atomics and a locked warning list. The destructor cancels and then joins, so the
 * thread never outlives the members it uses.
 */
#include "render/background_render.hpp"

#include <utility>

namespace ravix {

BackgroundRender::BackgroundRender(Workspace workspace, RenderJob job)
    : workspace_(std::move(workspace)), job_(std::move(job)), thread_([this] {
        result_ = RenderToVideo(workspace_, job_, watch_);
        done_ = true;
      }) {}

BackgroundRender::~BackgroundRender() {
  Cancel();
  // Cancel comes before the join, so the render can see Cancelled and stop rather than run to the
  // end while the destructor waits.
  thread_.join();
}

std::vector<std::string> BackgroundRender::warnings() const {
  std::lock_guard lock(watch_.mutex);
  return watch_.warnings;
}

void BackgroundRender::Watch::Progress(std::size_t done, std::size_t all) {
  count = all;
  written = done;
}

void BackgroundRender::Watch::Warning(const std::string& text) {
  std::lock_guard lock(mutex);
  warnings.push_back(text);
}

}  // namespace ravix
