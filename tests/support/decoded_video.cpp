/*
 * Reads a whole video file back through libavformat and libavcodec so tests can inspect what was
 * written. DecodeVideo opens the file, picks the best video stream and, if there is one, the best
 * audio stream, then sends every packet to its decoder and collects each frame as it comes out.
 * Video frames are converted to packed RGB24 at the same size and timed in seconds; audio frames
 * only add their length to a running total. Any failure before decoding fills in the error string
 * and returns the result early.
 */
#include "support/decoded_video.hpp"

#include "render/ffmpeg_handles.hpp"

namespace ravix::testing {
namespace {

// Returns null when no decoder is known for the stream's codec, or when the stream parameters
// cannot be copied in or the decoder will not open.
CodecContextPtr OpenDecoder(const AVStream& stream) {
  const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
  if (codec == nullptr)
    return nullptr;
  CodecContextPtr decoder(avcodec_alloc_context3(codec));
  if (avcodec_parameters_to_context(decoder.get(), stream.codecpar) < 0 ||
      avcodec_open2(decoder.get(), codec, nullptr) < 0)
    return nullptr;
  return decoder;
}

Bytes ToRgb(const AVFrame& frame) {
  // The output has the same size as the input, so point sampling means the scaler only converts
  // the pixel format.
  ScalerPtr scaler(sws_getContext(frame.width, frame.height, AVPixelFormat(frame.format),
                                  frame.width, frame.height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr,
                                  nullptr, nullptr));
  const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
  // Converts limited-range BT.709 input (range 0) to full-range RGB (range 1), with brightness 0
  // and contrast and saturation at 1 << 16, which stands for 1.0 in 16.16 fixed point.
  sws_setColorspaceDetails(scaler.get(), bt709, 0, bt709, 1, 0, 1 << 16, 1 << 16);
  Bytes rgb(std::size_t(frame.width) * std::size_t(frame.height) * 3);
  std::uint8_t* out[] = {rgb.data()};
  // Rows are tightly packed with no padding, so for example a 4x2 frame fills 4 * 3 = 12 bytes per
  // row and 24 bytes in all.
  const int stride[] = {frame.width * 3};
  sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, out, stride);
  return rgb;
}

}  // namespace

DecodedVideo DecodeVideo(const std::filesystem::path& path) {
  DecodedVideo video;
  AVFormatContext* opened = nullptr;
  if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0) {
    video.error = "cannot open " + path.string();
    return video;
  }
  InputFormatPtr input(opened);
  avformat_find_stream_info(opened, nullptr);
  const int videoIndex = av_find_best_stream(opened, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const int audioIndex = av_find_best_stream(opened, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (videoIndex < 0) {
    video.error = "no video stream in " + path.string();
    return video;
  }
  const AVStream& videoStream = *opened->streams[videoIndex];
  CodecContextPtr videoDecoder = OpenDecoder(videoStream);
  CodecContextPtr audioDecoder =
      audioIndex >= 0 ? OpenDecoder(*opened->streams[audioIndex]) : nullptr;
  if (!videoDecoder || (audioIndex >= 0 && !audioDecoder)) {
    video.error = "no decoder for " + path.string();
    return video;
  }
  video.videoCodec = avcodec_get_name(videoStream.codecpar->codec_id);
  video.width = videoStream.codecpar->width;
  video.height = videoStream.codecpar->height;
  if (audioIndex >= 0)
    video.audioCodec = avcodec_get_name(opened->streams[audioIndex]->codecpar->codec_id);

  FramePtr frame(av_frame_alloc());
  auto receive = [&](AVCodecContext& decoder, bool isVideo) {
    while (avcodec_receive_frame(&decoder, frame.get()) >= 0) {
      if (isVideo) {
        // Timestamps are in stream time-base ticks; for example, 3000 ticks at 1/90000 give 0.0333
        // seconds.
        video.frameTimes.push_back(double(frame->best_effort_timestamp) *
                                   av_q2d(videoStream.time_base));
        video.frames.push_back(ToRgb(*frame));
      } else {
        // For example, a 1024-sample frame at 48000 Hz adds about 0.0213 seconds.
        video.audioSeconds += double(frame->nb_samples) / frame->sample_rate;
      }
      // Unreferenced after each frame so the same AVFrame can be reused for the next receive.
      av_frame_unref(frame.get());
    }
  };
  PacketPtr packet(av_packet_alloc());
  while (av_read_frame(opened, packet.get()) >= 0) {
    if (packet->stream_index == videoIndex) {
      avcodec_send_packet(videoDecoder.get(), packet.get());
      receive(*videoDecoder, true);
    } else if (packet->stream_index == audioIndex) {
      avcodec_send_packet(audioDecoder.get(), packet.get());
      receive(*audioDecoder, false);
    }
    // Packets from streams other than the chosen video and audio streams are skipped here.
    av_packet_unref(packet.get());
  }
  // A null packet puts the decoder into draining mode, so frames still held inside it come out in
  // the receive that follows.
  avcodec_send_packet(videoDecoder.get(), nullptr);
  receive(*videoDecoder, true);
  if (audioDecoder) {
    avcodec_send_packet(audioDecoder.get(), nullptr);
    receive(*audioDecoder, false);
  }
  return video;
}

Rgb PixelAt(const Bytes& rgb, int width, int x, int y) {
  // Row-major, three bytes per pixel; in a 4-pixel-wide picture, (1, 2) starts at (2 * 4 + 1) * 3
  // = 27.
  const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
  return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

}  // namespace ravix::testing
