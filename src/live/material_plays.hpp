#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

#include "core/ilda_colours.hpp"
#include "core/settings_file.hpp"
#include "core/status.hpp"
#include "core/workspace.hpp"
#include "output/active_play.hpp"
#include "output/controller_bus.hpp"
#include "output/live_state.hpp"

namespace ravix {

// Each file type played as its window plays it, with that window's timers
// driven by the play's clock: the real one, or a virtual one for a render.

// Lines on stderr from the main thread and the play thread, one at a time.
class StatusLines {
 public:
  explicit StatusLines(std::ostream& err) : err_(err) {}
  void Write(const std::string& line) {
    std::lock_guard lock(mutex_);
    err_ << line << '\n' << std::flush;
  }

 private:
  std::mutex mutex_;
  std::ostream& err_;
};

// Everything a play needs to start.
struct PlaySession {
  LiveState& live;
  const ControllerBus& bus;
  const FoundDevices& found;
  const SettingsFile& settings;
  const Workspace& workspace;
  StatusLines& status;
  // How the indexes of an ILDA file's frames are read.
  IldaColours ildaColours = IldaColours::kStored;
  // False when no media player may play the music.
  bool music = true;
};

// Each reads `file`, starts playing it and hands the play over in `play`; an
// error when the file cannot be read or the play cannot start.
Status PlayDrawing(const std::filesystem::path& file, const PlaySession& session,
                   std::unique_ptr<ActivePlay>& play);
Status PlaySegment(const std::filesystem::path& file, const PlaySession& session,
                   std::unique_ptr<ActivePlay>& play);
Status PlayIlda(const std::filesystem::path& file, const PlaySession& session,
                std::unique_ptr<ActivePlay>& play);
Status PlayPages(const std::filesystem::path& file, const PlaySession& session,
                 std::unique_ptr<ActivePlay>& play);
Status PlayShow(const std::filesystem::path& file, const PlaySession& session,
                std::unique_ptr<ActivePlay>& play);

}  // namespace ravix
