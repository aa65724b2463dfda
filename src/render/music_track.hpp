#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/status.hpp"
#include "render/music_source.hpp"
#include "render/stream_encoder.hpp"

namespace ravix {

// A video's audio stream: the music from its start, encoded as the video's
// frames are written, cut where the video ends.
class MusicTrack {
 public:
  // Adds the stream to `muxer` with the first of `encoders` this FFmpeg has.
  // Empty, with `warning` set, when the music cannot be decoded or encoded.
  static std::unique_ptr<MusicTrack> Open(AVFormatContext* muxer,
                                          const std::vector<const char*>& encoders,
                                          const std::string& music, const std::string& label,
                                          std::string* warning);

  // Encodes the music up to `seconds` (a fraction) from the first frame, in
  // whole encoder frames.
  Status EncodeUntil(AVRational seconds);
  // Encodes what is left up to `seconds`, the video's length, and drains.
  Status Finish(AVRational seconds);

 private:
  MusicTrack(std::unique_ptr<StreamEncoder> encoder, std::unique_ptr<MusicSource> source);
  std::int64_t SamplesAt(AVRational seconds) const;
  Status EncodeFrame(int samples);

  std::unique_ptr<StreamEncoder> encoder_;
  std::unique_ptr<MusicSource> source_;
  AudioFifoPtr fifo_;
  FramePtr frame_;
  int frameSize_;
  std::int64_t written_ = 0;  // samples sent to the encoder
};

}  // namespace ravix
