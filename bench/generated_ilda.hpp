#pragma once

#include <cstddef>
#include <cstdint>

#include "core/ilda_file.hpp"

namespace ravix::bench {

inline constexpr std::size_t kIldaFrames = 200;
inline constexpr std::size_t kIldaPointsPerFrame = 50'000;  // 10 million points in all

// Frames over the whole ILDA space, every colour and an occasional blanked point.
inline TILDAimage MakeGeneratedIldaImage() {
  TILDAimage generated;
  generated.frames.resize(kIldaFrames);
  for (std::size_t f = 0; f < kIldaFrames; ++f) {
    auto& points = generated.frames[f].points;
    points.resize(kIldaPointsPerFrame);
    for (std::size_t i = 0; i < kIldaPointsPerFrame; ++i) {
      points[i] = LaserPoint{static_cast<int>((i * 7 + f) % 256) - 128,
                             static_cast<int>((i * 13) % 256) - 128,
                             0,
                             static_cast<std::uint8_t>(i % 256),
                             0,
                             static_cast<std::uint8_t>(i % 9 == 0)};
    }
  }
  return generated;
}

inline const TILDAimage& GeneratedIldaImage() {
  static const TILDAimage image = MakeGeneratedIldaImage();
  return image;
}

// The image as a format-0 file of 80 MB.
inline const Bytes& GeneratedIldaFile() {
  static const Bytes bytes = [] {
    Bytes out;
    IldaFileEncode(GeneratedIldaImage(), out);
    return out;
  }();
  return bytes;
}

}  // namespace ravix::bench
