/*
 * Picks an audio encoder, sets it up for stereo at a chosen rate, and pairs it with a MusicSource
 * that resamples to exactly that setup. The FIFO separates decoded frame sizes from the encoder's
 * frame size. EncodeUntil fills the FIFO and encodes whole frames while they end by the video's
 * time, and Finish sends the short remainder and drains the encoder. Sample counts serve as
 * timestamps, since the time base is one over the sample rate.
 */
#include "render/music_track.hpp"

#include <algorithm>

#include "render/ffmpeg_messages.hpp"

namespace ravix {
namespace {

constexpr int kPreferredRate = 48000;
constexpr int kVariableFrameSize = 1024;  // samples per frame for encoders that take any

int RateFor(const AVCodec& codec) {
  // No list means any rate is accepted. Otherwise 48000 is taken when the zero-terminated list has
  // it, else the highest rate listed; for example, 22050 and 44100 give 44100.
  if (codec.supported_samplerates == nullptr)
    return kPreferredRate;
  int best = codec.supported_samplerates[0];
  for (const int* rate = codec.supported_samplerates; *rate != 0; ++rate) {
    if (*rate == kPreferredRate)
      return *rate;
    if (*rate > best)
      best = *rate;
  }
  return best;
}

}  // namespace

std::unique_ptr<MusicTrack> MusicTrack::Open(AVFormatContext* muxer,
                                             const std::vector<const char*>& encoders,
                                             const std::string& music, const std::string& label,
                                             std::string* warning) {
  const AVCodec* codec = nullptr;
  for (const char* name : encoders) {
    if ((codec = avcodec_find_encoder_by_name(name)) != nullptr)
      break;
  }
  if (codec == nullptr) {
    *warning = "this FFmpeg has no encoder for the music in " + label + ": the video is silent";
    return nullptr;
  }
  CodecContextPtr context(avcodec_alloc_context3(codec));
  // MusicSource resamples to whatever format, rate and layout are set here, so the decoded file's
  // own format does not matter.
  context->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
  context->sample_rate = RateFor(*codec);
  context->time_base = {1, context->sample_rate};
  context->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
  context->bit_rate = 192000;

  std::string problem;
  // The music is opened before the encoder is added to the muxer, so music that cannot be decoded
  // adds no audio stream.
  std::unique_ptr<MusicSource> source = MusicSource::Open(music, *context, &problem);
  if (!source) {
    *warning = problem + ": the video is silent";
    return nullptr;
  }
  std::unique_ptr<StreamEncoder> encoder =
      StreamEncoder::Open(muxer, std::move(context), nullptr, "the music in " + label, &problem);
  if (!encoder) {
    *warning = problem + ": the video is silent";
    return nullptr;
  }
  return std::unique_ptr<MusicTrack>(new MusicTrack(std::move(encoder), std::move(source)));
}

MusicTrack::MusicTrack(std::unique_ptr<StreamEncoder> encoder, std::unique_ptr<MusicSource> source)
    : encoder_(std::move(encoder)), source_(std::move(source)), frame_(av_frame_alloc()) {
  const AVCodecContext& codec = *encoder_->codec();
  // Encoders that take any frame size, or that report a size of 0, get 1024-sample frames.
  frameSize_ =
      (codec.codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) || codec.frame_size == 0
          ? kVariableFrameSize
          : codec.frame_size;
  // The FIFO starts with room for one frame and grows as MusicSource writes to it.
  fifo_.reset(av_audio_fifo_alloc(codec.sample_fmt, codec.ch_layout.nb_channels, frameSize_));
}

std::int64_t MusicTrack::SamplesAt(AVRational seconds) const {
  // For example, 3/25 of a second at 48000 Hz is 5760 samples.
  return av_rescale(seconds.num, encoder_->codec()->sample_rate, seconds.den);
}

Status MusicTrack::EncodeFrame(int samples) {
  const AVCodecContext& codec = *encoder_->codec();
  av_frame_unref(frame_.get());
  frame_->format = codec.sample_fmt;
  frame_->sample_rate = codec.sample_rate;
  frame_->nb_samples = samples;
  av_channel_layout_copy(&frame_->ch_layout, &codec.ch_layout);
  if (const int code = av_frame_get_buffer(frame_.get(), 0); code < 0)
    return Status::Failure(FfmpegErrorText("cannot encode the music", code));
  // Exactly `samples` are read, so callers check first that the FIFO holds that many.
  av_audio_fifo_read(fifo_.get(), reinterpret_cast<void**>(frame_->data), samples);
  // The pts is the count of samples already sent, which matches the 1/sample_rate time base.
  frame_->pts = written_;
  written_ += samples;
  return encoder_->Encode(frame_.get());
}

Status MusicTrack::EncodeUntil(AVRational seconds) {
  const std::int64_t end = SamplesAt(seconds);
  // Only frames that end by `end` are encoded, so the audio never runs ahead of the video. For
  // example, at 25 fps, 48000 Hz and 1024-sample frames, end is 1920 after the first video frame,
  // and one audio frame goes out.
  while (written_ + frameSize_ <= end) {
    source_->FillTo(*fifo_, frameSize_);
    if (av_audio_fifo_size(fifo_.get()) < frameSize_)
      return {};  // the music has ended
    if (Status encoded = EncodeFrame(frameSize_); !encoded)
      return encoded;
  }
  return {};
}

Status MusicTrack::Finish(AVRational seconds) {
  if (Status encoded = EncodeUntil(seconds); !encoded)
    return encoded;
  const std::int64_t end = SamplesAt(seconds);
  source_->FillTo(*fifo_, frameSize_);
  // The tail is cut both at the video's length and at what the music still has. Nothing is sent
  // when the music ended earlier.
  const int rest =
      static_cast<int>(std::min<std::int64_t>(end - written_, av_audio_fifo_size(fifo_.get())));
  if (rest > 0) {
    if (Status encoded = EncodeFrame(rest); !encoded)
      return encoded;
  }
  // A null frame drains the packets the encoder still holds.
  return encoder_->Encode(nullptr);
}

}  // namespace ravix
