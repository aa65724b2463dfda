#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/byte_file.hpp"

namespace ravix::testing {

// A video file as libavformat reads it back: every frame decoded.
struct DecodedVideo {
  std::string error;               // set when the file cannot be read
  std::string videoCodec;          // FFmpeg's codec name, e.g. "h264"
  std::vector<double> frameTimes;  // seconds, one per decoded frame
  std::vector<Bytes> frames;       // RGB24, rows from the top
  int width = 0;
  int height = 0;
  std::string audioCodec;   // empty without an audio stream
  double audioSeconds = 0;  // of decoded sound
};

DecodedVideo DecodeVideo(const std::filesystem::path& path);

// The RGB24 pixel at (x, y) of a `width` pixels wide picture.
struct Rgb {
  int r, g, b;
};
Rgb PixelAt(const Bytes& rgb, int width, int x, int y);

}  // namespace ravix::testing
