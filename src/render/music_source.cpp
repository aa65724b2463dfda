/*
 * Opens a music file through FFmpeg's demuxer and decoder, then resamples decoded frames to the
 * encoder's format, rate and layout. Open decodes one frame ahead, both to prove the file holds
 * sound and to learn the decoded format the resampler needs. pending_ marks that frame so FillTo
 * resamples it before decoding more. FillTo feeds the caller's FIFO frame by frame, and at the end
 * it flushes what the resampler still holds.
 */
#include "render/music_source.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "render/ffmpeg_messages.hpp"

namespace ravix {

std::unique_ptr<MusicSource> MusicSource::Open(const std::string& path,
                                               const AVCodecContext& encoder, std::string* error) {
  const std::string what = "cannot decode the music " + path;
  // Only a regular local file: a name is never taken as a URL or a device.
  struct stat info {};
  // The path is checked with stat before FFmpeg sees it, so missing files, directories and devices
  // fail with a plain message.
  if (::stat(path.c_str(), &info) != 0) {
    *error = what + ": " + std::strerror(errno);
    return nullptr;
  }
  if (!S_ISREG(info.st_mode)) {
    *error = what + ": not a regular file";
    return nullptr;
  }
  std::unique_ptr<MusicSource> source(new MusicSource());
  AVDictionary* options = nullptr;
  // The whitelist and the "file:" prefix together make FFmpeg open the path only through its file
  // protocol, whatever the name looks like.
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  AVFormatContext* input = nullptr;
  const int opened = avformat_open_input(&input, ("file:" + path).c_str(), nullptr, &options);
  av_dict_free(&options);
  if (opened < 0) {
    *error = FfmpegErrorText(what, opened);
    return nullptr;
  }
  // From here on, source owns the input, so each failed step below frees everything opened so far
  // when source is destroyed.
  source->input_.reset(input);
  if (const int code = avformat_find_stream_info(input, nullptr); code < 0) {
    *error = FfmpegErrorText(what, code);
    return nullptr;
  }
  const AVCodec* codec = nullptr;
  // The result is either the stream index or a negative FFmpeg error, and the error is reported as
  // such.
  source->streamIndex_ = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (source->streamIndex_ < 0) {
    *error = FfmpegErrorText(what, source->streamIndex_);
    return nullptr;
  }
  source->decoder_.reset(avcodec_alloc_context3(codec));
  AVCodecContext& decoder = *source->decoder_;
  const AVCodecParameters* parameters = input->streams[source->streamIndex_]->codecpar;
  if (const int code = avcodec_parameters_to_context(&decoder, parameters); code < 0) {
    *error = FfmpegErrorText(what, code);
    return nullptr;
  }
  if (const int code = avcodec_open2(&decoder, codec, nullptr); code < 0) {
    *error = FfmpegErrorText(what, code);
    return nullptr;
  }
  source->frame_.reset(av_frame_alloc());
  source->resampled_.reset(av_frame_alloc());
  source->packet_.reset(av_packet_alloc());
  if (!source->DecodeNext()) {
    *error = what + ": it holds no sound that can be decoded";
    return nullptr;
  }
  source->outFormat_ = encoder.sample_fmt;
  source->outRate_ = encoder.sample_rate;
  av_channel_layout_copy(&source->outLayout_, &encoder.ch_layout);
  // The first frame gives the format actually decoded.
  AVFrame& first = *source->frame_;
  SwrContext* resampler = nullptr;
  const int made = swr_alloc_set_opts2(
      &resampler, &source->outLayout_, source->outFormat_, source->outRate_, &first.ch_layout,
      static_cast<AVSampleFormat>(first.format), first.sample_rate, 0, nullptr);
  source->resampler_.reset(resampler);
  // The resampler is owned before the check, so it is freed even when swr_init fails. That failure
  // is reported as EINVAL.
  if (made < 0 || swr_init(resampler) < 0) {
    *error = FfmpegErrorText(what, made < 0 ? made : AVERROR(EINVAL));
    return nullptr;
  }
  source->pending_ = true;
  return source;
}

bool MusicSource::DecodeNext() {
  while (true) {
    const int received = avcodec_receive_frame(decoder_.get(), frame_.get());
    if (received >= 0) {
      // Channels in no named order are taken in the usual one.
      if (frame_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        const int channels = frame_->ch_layout.nb_channels;
        av_channel_layout_uninit(&frame_->ch_layout);
        av_channel_layout_default(&frame_->ch_layout, channels);
      }
      return true;
    }
    // A damaged frame also clears the kept log line, so the line is not attached to a later,
    // unrelated error.
    if (received == AVERROR_INVALIDDATA) {
      ForgetFfmpegLog();  // a damaged frame: the music goes on after it
      continue;
    }
    if (received != AVERROR(EAGAIN))
      return false;  // the end, or a decoder that gave up: the music ends here
    // The decoder wants input. At the end of the file, a null packet puts it into draining mode,
    // and receive then returns the remaining frames and finally the end.
    const int read = av_read_frame(input_.get(), packet_.get());
    if (read < 0) {
      avcodec_send_packet(decoder_.get(), nullptr);
      continue;
    }
    // Packets of other streams are only released.
    if (packet_->stream_index == streamIndex_) {
      const int sent = avcodec_send_packet(decoder_.get(), packet_.get());
      // Only errors other than invalid data and EAGAIN stop the music.
      if (sent < 0 && sent != AVERROR_INVALIDDATA && sent != AVERROR(EAGAIN)) {
        av_packet_unref(packet_.get());
        return false;
      }
      ForgetFfmpegLog();  // a damaged packet is skipped
    }
    av_packet_unref(packet_.get());
  }
}

void MusicSource::Resample(const AVFrame* decoded, AVAudioFifo& fifo) {
  av_frame_unref(resampled_.get());
  resampled_->format = outFormat_;
  resampled_->sample_rate = outRate_;
  av_channel_layout_copy(&resampled_->ch_layout, &outLayout_);
  // A failed conversion ends the music instead of reporting an error, so FillTo adds no more
  // samples.
  if (swr_convert_frame(resampler_.get(), resampled_.get(), decoded) < 0) {
    ended_ = true;
    return;
  }
  // The whole resampled frame is appended, and the FIFO grows as needed, so it may end up holding
  // more than FillTo asked for.
  av_audio_fifo_write(&fifo, reinterpret_cast<void**>(resampled_->extended_data),
                      resampled_->nb_samples);
}

void MusicSource::FillTo(AVAudioFifo& fifo, int samples) {
  while (!ended_ && av_audio_fifo_size(&fifo) < samples) {
    // The frame decoded in Open is used first, and after that each pass decodes one. When decoding
    // ends, Resample with nullptr flushes the resampler's delayed samples once.
    if (!pending_ && !DecodeNext()) {
      Resample(nullptr, fifo);
      ended_ = true;
      break;
    }
    pending_ = false;
    Resample(frame_.get(), fifo);
    av_frame_unref(frame_.get());
  }
}

}  // namespace ravix
