#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "core/settings_file.hpp"
#include "live/material_plays.hpp"
#include "render/virtual_controllers.hpp"
#include "render/virtual_play_run.hpp"

namespace ravix {

// How a file type is played for a render.
struct RenderMaterial {
  const char* extension;
  Status (*start)(const std::filesystem::path&, const PlaySession&, std::unique_ptr<ActivePlay>&);
  bool loops;  // plays until stopped
};

// The material of `file` by its extension; none for a type that cannot be
// rendered.
const RenderMaterial* RenderMaterialOf(const std::filesystem::path& file);

// What a render plays.
struct RenderPlay {
  std::filesystem::path file;
  const RenderMaterial* material = nullptr;
  // The play settings; for a show, also each track's controller.
  SettingsFile settings;
  int controllers = 1;
};

// A file playing on virtual controllers in virtual time, as its window plays
// it, with no music. Ends the play when destroyed.
class RenderSession {
 public:
  RenderSession(const Workspace& workspace, const RenderPlay& play);
  ~RenderSession();
  RenderSession(const RenderSession&) = delete;
  RenderSession& operator=(const RenderSession&) = delete;

  // Reads the file and starts playing it; the reader's error when it fails.
  Status Start();

  // Once started.
  VirtualPlayRun& run() { return *run_; }
  VirtualClock& clock() { return clock_; }
  VirtualControllers& controllers() { return controllers_; }

 private:
  const Workspace& workspace_;
  const RenderPlay& play_;
  VirtualClock clock_;
  VirtualControllers controllers_;
  LiveState live_;
  FoundDevices found_;
  std::ostream silent_{nullptr};
  StatusLines status_{silent_};
  std::unique_ptr<ActivePlay> active_;
  std::optional<VirtualPlayRun> run_;
};

// A material's own length in frames of 1 / fps seconds, from a play of it to
// its end. None when it does not end within an hour or `stopped` says so
// first (asked after every second played); the reader's error in `failure`.
std::optional<std::size_t> OwnFrameCount(const Workspace& workspace, const RenderPlay& play,
                                         int fps, const std::function<bool()>& stopped,
                                         Status& failure);

}  // namespace ravix
