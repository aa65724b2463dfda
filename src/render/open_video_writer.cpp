/*
 * Opens the writer for a render's output by the container its name selects, after checking the
 * picture size and frame rate against that container. A folder goes to the PNG frame writer and
 * every other container to the muxed writer. Each refusal becomes a message naming the output, and
 * the writer is then null.
 */
#include "render/ffmpeg_messages.hpp"
#include "render/muxed_video_writer.hpp"
#include "render/png_folder_writer.hpp"
#include "render/video_writer.hpp"

namespace ravix {
namespace {

constexpr int kMaxSize = 8192;
constexpr int kMaxFps = 120;
// GIF frame times are in hundredths of a second, and players slow down
// frames shorter than two.
constexpr int kMaxGifFps = 50;

// Returns an empty string when the format fits, else the first rule it breaks: size first, then
// evenness, then frame rate.
std::string FormatError(const VideoFormat& format, VideoContainer container) {
  if (format.size < 1 || format.size > kMaxSize)
    return "the size must be 1 to " + std::to_string(kMaxSize) + " pixels";
  // Mp4 and webm are the containers held to an even size here, so 801 pixels is refused for .mp4
  // but accepted for .gif or a folder.
  const bool yuv = container == VideoContainer::Mp4 || container == VideoContainer::Webm;
  if (yuv && format.size % 2 != 0)
    return "the size of an .mp4 or .webm video must be even";
  // A 60 fps request passes for .mp4 (limit 120) but fails for .gif (limit 50).
  const int maxFps = container == VideoContainer::Gif ? kMaxGifFps : kMaxFps;
  if (format.fps < 1 || format.fps > maxFps)
    return "the frame rate must be 1 to " + std::to_string(maxFps) + " frames per second";
  return {};
}

}  // namespace

OpenedVideo OpenVideoWriter(const VideoRequest& request) {
  // Both FFmpeg log calls come before any encoder or muxer is opened for this output.
  SilenceFfmpegLog();
  ForgetFfmpegLog();
  const std::optional<VideoContainer> container = VideoContainerOf(request.out);
  if (!container)
    return {nullptr, "cannot write " + request.out + ": not .mp4, .webm, .gif or a folder/", {}};
  if (const std::string error = FormatError(request.format, *container); !error.empty())
    return {nullptr, "cannot write " + request.out + ": " + error, {}};
  // Only the folder case skips OpenMuxedVideo.
  if (*container == VideoContainer::PngFolder)
    return OpenPngFolder(request);
  return OpenMuxedVideo(request, *container);
}

}  // namespace ravix
