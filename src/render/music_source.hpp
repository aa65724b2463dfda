#pragma once

#include <memory>
#include <string>

#include "render/ffmpeg_handles.hpp"

namespace ravix {

// A music file's first audio stream, decoded from its start and resampled to
// the sample format, rate and channel layout an encoder takes.
class MusicSource {
 public:
  // Empty, with `error` set, when the file is not a local file that decodes.
  static std::unique_ptr<MusicSource> Open(const std::string& path, const AVCodecContext& encoder,
                                           std::string* error);
  ~MusicSource() { av_channel_layout_uninit(&outLayout_); }
  MusicSource(const MusicSource&) = delete;
  MusicSource& operator=(const MusicSource&) = delete;

  // Adds decoded samples to `fifo` until it holds `samples` or the music ends.
  void FillTo(AVAudioFifo& fifo, int samples);

 private:
  MusicSource() = default;
  // Decodes the next frame into frame_; false at the end of the music.
  bool DecodeNext();
  // The samples of frame_ (nothing: what the resampler holds back) into `fifo`.
  void Resample(const AVFrame* decoded, AVAudioFifo& fifo);

  InputFormatPtr input_;
  CodecContextPtr decoder_;
  ResamplerPtr resampler_;
  FramePtr frame_;
  FramePtr resampled_;
  PacketPtr packet_;
  int streamIndex_ = -1;
  AVSampleFormat outFormat_ = AV_SAMPLE_FMT_NONE;
  int outRate_ = 0;
  AVChannelLayout outLayout_{};
  bool ended_ = false;
  bool pending_ = false;  // frame_ holds a decoded frame not yet resampled
};

}  // namespace ravix
