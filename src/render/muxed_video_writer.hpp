#pragma once

#include "render/video_writer.hpp"

namespace ravix {

// A video file (mp4, webm or gif) written by FFmpeg's muxer and encoders, with
// the music as its audio track where the container has one.
OpenedVideo OpenMuxedVideo(const VideoRequest& request, VideoContainer container);

}  // namespace ravix
