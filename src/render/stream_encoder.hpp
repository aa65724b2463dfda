#pragma once

#include <memory>
#include <string>

#include "core/status.hpp"
#include "render/ffmpeg_handles.hpp"

namespace ravix {

// One encoder and the container stream its packets go to.
class StreamEncoder {
 public:
  // Opens `codec` (configured by the caller, time base included) with
  // `options` and adds its stream to `muxer`, whose header is not written yet.
  // Empty, with `error` set, when the encoder refuses the settings.
  static std::unique_ptr<StreamEncoder> Open(AVFormatContext* muxer, CodecContextPtr codec,
                                             AVDictionary** options, const std::string& label,
                                             std::string* error);

  AVCodecContext* codec() const { return codec_.get(); }

  // Encodes `frame` (its pts in the codec's time base) and writes the packets
  // that are ready; a null frame drains the encoder at the end.
  Status Encode(const AVFrame* frame);

 private:
  StreamEncoder(AVFormatContext* muxer, CodecContextPtr codec, AVStream* stream, std::string label);

  AVFormatContext* muxer_;
  CodecContextPtr codec_;
  AVStream* stream_;
  std::string label_;
  PacketPtr packet_;
};

}  // namespace ravix
