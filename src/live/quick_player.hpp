#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ilda_file.hpp"
#include "core/ilda_image.hpp"
#include "core/laser_point.hpp"
#include "core/status.hpp"
#include "live/quick_player_channel.hpp"
#include "output/play_buttons.hpp"
#include "output/play_host.hpp"
#include "output/play_loop.hpp"

namespace ravix {

inline constexpr const char* kQuickDrawingStartText = "Drawing start";
inline constexpr const char* kQuickIldaStartText = "ILDAimage starting";

// The material of a quick play: the play copy of its mode and the window's
// channel.
struct QuickPlayJob {
  Drawing drawing;              // drawing mode (play type 4)
  std::vector<Drawing> frames;  // ILDA mode (play type 5), one object per frame
  std::shared_ptr<QuickPlayChannel> channel;
};

// The drawing as the quick player plays it: x and y limited to 0..255.
Drawing MakeQuickDrawingCopy(const Drawing& drawing);

// One frame per ILDA frame, its points moved by + 128 in x and y and limited
// to 0..255 (y still upwards; the player turns it).
std::vector<Drawing> MakeQuickIldaCopy(const TILDAimage& image);

// Reads an ILDA file into the quick player's frames, with the reader's
// messages in `report`. Fails when the file cannot be read, and with the
// messages when they come without a frame; the frames read before a fault
// play.
Status ReadQuickIldaFrames(const std::filesystem::path& file, IldaColours colours,
                           const ProgressReport& progress, std::vector<Drawing>& frames,
                           std::string& report);

// The quick player's loop in `mode`, kDrawing or kIlda.
// Drawing mode (play type 4): the drawing again and again with the live
// effects until stopRequested; the frame tick is not used.
// ILDA mode (play type 5): each frame again and again until the frame tick;
// then, unless paused, the next frame; after the last the first again while
// loopPlay, else the end.
PlayLoop QuickPlayLoop(QuickPlayMode mode, std::shared_ptr<const QuickPlayJob> job);

// The "Quick play" Play command in drawing or ILDA mode: stops what plays and
// waits, takes the toolbar toggles, shows the mode's start text, lowers the
// frame tick and starts the mode's loop on its copy.
Status StartQuickPlay(PlayHost& host, LiveState& live, std::shared_ptr<QuickPlayJob> job,
                      QuickPlayMode mode, const PlayButtons& buttons,
                      const StatusCallback& showStatus);

}  // namespace ravix
