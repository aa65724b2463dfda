#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "core/canvas.hpp"
#include "core/frame_list_file.hpp"

namespace ravix {

// The "Show Edit" frame-list preview: a frame list shown frame after frame on
// a 128 x 128 picture while it is on.
class ShowPreview {
 public:
  static constexpr int kSize = 128;

  bool on() const { return on_; }
  void SetOn(bool on) { on_ = on; }
  // Loading into the preview: the file's frames (those read before a fault),
  // shown from the first one.
  void Load(const std::filesystem::path& file);
  bool empty() const { return frames_.empty(); }

  // A preview timer firing: when on and not empty, draws the next frame and
  // returns its point count.
  std::optional<std::size_t> Tick(Canvas& canvas);

 private:
  FrameList frames_;
  std::size_t index_ = 0;
  bool on_ = false;
};

// A preview frame: black, each object at half scale in its colours, and the
// frame number at the top left in white.
void DrawShowPreviewFrame(Canvas& canvas, const Drawing& frame, std::size_t number);

}  // namespace ravix
