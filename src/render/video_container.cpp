/*
 * Maps an output name to a container. A trailing '/' means a PNG folder. Otherwise the text after
 * the last '.' of the final path component is lower-cased and compared with mp4, webm and gif.
 */
#include <algorithm>
#include <cctype>

#include "render/video_writer.hpp"

namespace ravix {

std::optional<VideoContainer> VideoContainerOf(const std::string& out) {
  // The size check keeps a bare "/" from counting as a folder.
  if (out.size() > 1 && out.back() == '/')
    return VideoContainer::PngFolder;
  const auto dot = out.find_last_of("./");
  // A dot counts only if no '/' follows it: "out.d/clip" finds the '/' last and yields nothing.
  if (dot == std::string::npos || out[dot] != '.')
    return std::nullopt;
  std::string extension = out.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "mp4")
    return VideoContainer::Mp4;
  if (extension == "webm")
    return VideoContainer::Webm;
  if (extension == "gif")
    return VideoContainer::Gif;
  return std::nullopt;
}

}  // namespace ravix
