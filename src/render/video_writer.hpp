#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/status.hpp"

namespace ravix {

// The containers a rendered video can be written as, chosen by the output name.
enum class VideoContainer { Mp4, Webm, Gif, PngFolder };

// .mp4 (H.264), .webm (VP9), .gif, or a name ending in '/' for a folder of
// numbered PNG frames; nothing for any other name. The extension's letter case
// does not matter.
std::optional<VideoContainer> VideoContainerOf(const std::string& out);

// Square frames of `size` pixels, `fps` frames per second.
struct VideoFormat {
  int size = 720;
  int fps = 30;
};

// Takes the rendered pictures in order and writes them out. Nothing appears at
// the output name until Finish succeeds; a writer destroyed before that removes
// what it wrote, and an old file of that name stays as it was.
class VideoWriter {
 public:
  virtual ~VideoWriter() = default;
  // rgb: size * size * 3 bytes (red, green, blue), rows from the top.
  virtual Status WriteFrame(std::span<const std::uint8_t> rgb) = 0;
  virtual Status Finish() = 0;
};

struct VideoRequest {
  std::string out;
  VideoFormat format;
  std::optional<std::string> music;  // becomes the audio track, from the first frame
};

struct OpenedVideo {
  std::unique_ptr<VideoWriter> writer;  // empty when `error` says why
  std::string error;
  std::string warning;  // e.g. music that cannot be decoded: the video is silent
};

OpenedVideo OpenVideoWriter(const VideoRequest& request);

}  // namespace ravix
