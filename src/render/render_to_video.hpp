#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "core/settings_file.hpp"
#include "core/workspace.hpp"
#include "render/video_writer.hpp"

namespace ravix {

// A material file to play in virtual time into a video.
struct RenderJob {
  std::filesystem::path file;
  SettingsFile settings;        // the play settings
  VideoRequest request;         // the output and its format; a show adds its music
  std::optional<long> seconds;  // none: the material's own length
  bool combined = false;        // a show's tracks all in one view, not side by side
};

// Follows a render, from whichever thread runs it.
class RenderWatch {
 public:
  virtual ~RenderWatch() = default;
  // Asked after every frame, and every second played while the material's
  // length is measured; true stops the render.
  virtual bool Cancelled() = 0;
  // Told 0 of `count` as the frames start, then after each frame.
  virtual void Progress(std::size_t written, std::size_t count) = 0;
  // Something left out that does not stop the render, e.g. music not found.
  virtual void Warning(const std::string& text) = 0;
};

enum class RenderEnd {
  kWritten,
  kFailed,  // `error` says why
  kCancelled,
  kEndless,  // looping material, or one that does not end, with no seconds
};

struct RenderResult {
  RenderEnd end = RenderEnd::kWritten;
  std::string error;
};

// Plays `job.file` as its window plays it and writes the video. Nothing is left
// at the output name unless the whole video was written.
RenderResult RenderToVideo(const Workspace& workspace, const RenderJob& job, RenderWatch& watch);

}  // namespace ravix
