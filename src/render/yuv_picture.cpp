/*
 * Wraps a swscale context that converts size by size RGB24 pictures into YUV420P frames of the
 * same size. SetYuvColours tags an encoder with the same BT.709 limited-range colours that the
 * conversion produces.
 */
#include "render/yuv_picture.hpp"

namespace ravix {

YuvPicture::YuvPicture(int size)
    : size_(size),
      scaler_(sws_getContext(size, size, AV_PIX_FMT_RGB24, size, size, AV_PIX_FMT_YUV420P,
                             SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr)) {
  // In the call below, the last three arguments leave brightness at 0 and contrast and saturation
  // at 1 << 16, which is 1.0 in 16.16 fixed point.
  const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
  // Full-range RGB in, limited-range YUV out, as players expect.
  sws_setColorspaceDetails(scaler_.get(), bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
}

void YuvPicture::Convert(std::span<const std::uint8_t> rgb, AVFrame& frame) const {
  const std::uint8_t* source[] = {rgb.data()};
  // Packed RGB has 3 bytes per pixel and no row padding, so the stride is 3 * size. The whole
  // picture is converted as one slice starting at row 0.
  const int sourceStride[] = {3 * size_};
  sws_scale(scaler_.get(), source, sourceStride, 0, size_, frame.data, frame.linesize);
}

void SetYuvColours(AVCodecContext& codec) {
  codec.colorspace = AVCOL_SPC_BT709;
  codec.color_primaries = AVCOL_PRI_BT709;
  codec.color_trc = AVCOL_TRC_BT709;
  // MPEG range is limited range, matching the 0 given as the destination range to the scaler.
  codec.color_range = AVCOL_RANGE_MPEG;
}

}  // namespace ravix
