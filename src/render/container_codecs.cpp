#include "render/container_codecs.hpp"

namespace ravix {

ContainerCodecs CodecsFor(VideoContainer container) {
  switch (container) {
    case VideoContainer::Mp4:
      // Thin lines stay sharp at this quality; "veryfast" keeps the encoder
      // well ahead of the renderer on two cores. The index goes first, for
      // playing while downloading.
      return {"mp4",
              "libx264",
              AV_PIX_FMT_YUV420P,
              {{"preset", "veryfast"}, {"crf", "18"}},
              {{"movflags", "+faststart"}},
              {"aac"}};
    case VideoContainer::Webm:
      return {"webm",
              "libvpx-vp9",
              AV_PIX_FMT_YUV420P,
              {{"crf", "30"}, {"b", "0"}, {"deadline", "good"}, {"cpu-used", "5"}, {"row-mt", "1"}},
              {},
              {"libopus", "libvorbis"}};
    case VideoContainer::Gif:
    case VideoContainer::PngFolder:
      break;
  }
  return {"gif", "gif", AV_PIX_FMT_PAL8, {}, {}, {}};
}

}  // namespace ravix
