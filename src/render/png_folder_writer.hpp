#pragma once

#include "render/video_writer.hpp"

namespace ravix {

// A folder of numbered PNG frames, 000000.png, 000001.png, ... An existing
// folder is replaced only when it holds nothing but such frames.
OpenedVideo OpenPngFolder(const VideoRequest& request);

}  // namespace ravix
