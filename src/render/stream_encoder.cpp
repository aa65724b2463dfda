/*
 * Connects one FFmpeg encoder to a stream of a muxer and moves encoded packets into it. Open sets
 * the encoder up for the container, opens it and adds a stream carrying its parameters and time
 * base; Encode then sends each frame and writes every packet the encoder has ready. In FFmpeg a
 * null frame puts the encoder into draining, after which Encode writes packets until the end of
 * stream.
 */
#include "render/stream_encoder.hpp"

#include "render/ffmpeg_messages.hpp"

namespace ravix {

std::unique_ptr<StreamEncoder> StreamEncoder::Open(AVFormatContext* muxer, CodecContextPtr codec,
                                                   AVDictionary** options, const std::string& label,
                                                   std::string* error) {
  // Containers that keep codec headers apart need the flag set before the encoder is opened, since
  // it is read when opening.
  if (muxer->oformat->flags & AVFMT_GLOBALHEADER)
    codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (const int code = avcodec_open2(codec.get(), codec->codec, options); code < 0) {
    *error = FfmpegErrorText("cannot start the encoder for " + label, code);
    return nullptr;
  }
  AVStream* stream = avformat_new_stream(muxer, nullptr);
  if (stream == nullptr) {
    *error = FfmpegErrorText("cannot add a stream for " + label, AVERROR(ENOMEM));
    return nullptr;
  }
  // Copied after opening, so the stream gets what opening produced, such as the codec's extra
  // header data.
  if (const int code = avcodec_parameters_from_context(stream->codecpar, codec.get()); code < 0) {
    *error = FfmpegErrorText("cannot add a stream for " + label, code);
    return nullptr;
  }
  // The stream's time base is read again for each packet, so a change the muxer makes to it is
  // still followed.
  stream->time_base = codec->time_base;
  if (codec->codec_type == AVMEDIA_TYPE_VIDEO) {
    stream->avg_frame_rate = codec->framerate;
    stream->r_frame_rate = codec->framerate;
  }
  return std::unique_ptr<StreamEncoder>(new StreamEncoder(muxer, std::move(codec), stream, label));
}

StreamEncoder::StreamEncoder(AVFormatContext* muxer, CodecContextPtr codec, AVStream* stream,
                             std::string label)
    : muxer_(muxer),
      codec_(std::move(codec)),
      stream_(stream),
      label_(std::move(label)),
      packet_(av_packet_alloc()) {}

Status StreamEncoder::Encode(const AVFrame* frame) {
  if (const int code = avcodec_send_frame(codec_.get(), frame); code < 0)
    return Status::Failure(FfmpegErrorText("cannot encode " + label_, code));
  while (true) {
    const int code = avcodec_receive_packet(codec_.get(), packet_.get());
    // EAGAIN means the encoder needs more frames and EOF that draining is over; neither is an
    // error.
    if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
      return {};
    if (code < 0)
      return Status::Failure(FfmpegErrorText("cannot encode " + label_, code));
    // Timestamps are counted in the encoder's time base and must be converted to the stream's
    // before muxing.
    av_packet_rescale_ts(packet_.get(), codec_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    // Takes the packet's data and leaves it blank for the next one.
    if (const int written = av_interleaved_write_frame(muxer_, packet_.get()); written < 0)
      return Status::Failure(FfmpegErrorText("cannot write " + label_, written));
  }
}

}  // namespace ravix
