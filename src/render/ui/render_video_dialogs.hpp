#pragma once

#include <filesystem>
#include <optional>

#include "core/settings_file.hpp"
#include "core/ui/render_video_caption.hpp"
#include "core/workspace.hpp"
#include "render/render_to_video.hpp"

class QWidget;

namespace ravix {

// Asked for looping material, which has no length of its own.
inline constexpr int kDefaultLoopSeconds = 10;

// The output video's name from a save dialog in the workspace; .mp4 is added
// to a name without a video extension. None when cancelled.
std::optional<std::filesystem::path> AskVideoOutput(QWidget* parent, const Workspace& workspace);

// "Render video..." of the main window: the material from a file dialog, the
// output, and the seconds for looping material, then the render.
void RenderChosenMaterial(QWidget* parent, const Workspace& workspace,
                          const SettingsFile& settings);

// Renders `material` into a video asked for, at 30 frames per second and 720
// pixels, for its own length or the seconds asked for when it loops. Material not
// on disk (empty, or never saved) is refused.
void RenderSavedFile(QWidget* parent, const Workspace& workspace, const SettingsFile& settings,
                     const std::filesystem::path& material);

// Renders `job` on a worker thread behind a progress dialog that can cancel
// it; errors and warnings are shown in a message box.
void RenderWithProgress(QWidget* parent, const Workspace& workspace, RenderJob job);

}  // namespace ravix
