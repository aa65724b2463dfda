#pragma once

#include <utility>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
}

#include "render/video_writer.hpp"

namespace ravix {

// How a container's video is encoded, and which encoders may write its music.
struct ContainerCodecs {
  const char* muxer;
  const char* videoEncoder;
  AVPixelFormat pixels;
  std::vector<std::pair<const char*, const char*>> videoOptions;
  std::vector<std::pair<const char*, const char*>> muxerOptions;
  std::vector<const char*> audioEncoders;  // the first one available is used; none: no audio
};

// For Mp4, Webm and Gif.
ContainerCodecs CodecsFor(VideoContainer container);

}  // namespace ravix
