#pragma once

#include <cstdint>
#include <span>

#include "render/ffmpeg_handles.hpp"

namespace ravix {

// Turns square RGB pictures into the YUV 4:2:0 frames video encoders take,
// with the BT.709 colours the encoder is told about (SetYuvColours).
class YuvPicture {
 public:
  explicit YuvPicture(int size);

  // Fills `frame` (YUV420P, allocated at `size`) from `rgb`.
  void Convert(std::span<const std::uint8_t> rgb, AVFrame& frame) const;

 private:
  int size_;
  ScalerPtr scaler_;
};

// Tags an encoder's output with the colours YuvPicture writes.
void SetYuvColours(AVCodecContext& codec);

}  // namespace ravix
