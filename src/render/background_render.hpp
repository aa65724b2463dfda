#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/workspace.hpp"
#include "render/render_to_video.hpp"

namespace ravix {

// A render on a thread of its own, followed and cancelled from another.
// Destroying it cancels the render and waits for the thread.
class BackgroundRender {
 public:
  BackgroundRender(Workspace workspace, RenderJob job);
  ~BackgroundRender();
  BackgroundRender(const BackgroundRender&) = delete;
  BackgroundRender& operator=(const BackgroundRender&) = delete;

  void Cancel() { watch_.cancelled = true; }
  bool Done() const { return done_; }
  std::size_t written() const { return watch_.written; }
  std::size_t count() const { return watch_.count; }
  std::vector<std::string> warnings() const;
  // Once done.
  const RenderResult& result() const { return result_; }

 private:
  class Watch : public RenderWatch {
   public:
    bool Cancelled() override { return cancelled; }
    void Progress(std::size_t done, std::size_t all) override;
    void Warning(const std::string& text) override;

    std::atomic<bool> cancelled = false;
    std::atomic<std::size_t> written = 0;
    std::atomic<std::size_t> count = 0;
    mutable std::mutex mutex;
    std::vector<std::string> warnings;
  };

  const Workspace workspace_;
  const RenderJob job_;
  Watch watch_;
  RenderResult result_;
  std::atomic<bool> done_ = false;
  std::jthread thread_;  // last: it starts once everything it uses is there
};

}  // namespace ravix
