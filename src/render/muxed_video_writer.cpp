/*
 * Implements VideoWriter for containers that FFmpeg muxes. OpenMuxedVideo stages the output, and
 * Start builds the muxer, the video stream and an optional music stream, then opens the file and
 * writes the header. WriteFrame converts each RGB frame to the encoder's pixel format, encodes it,
 * and then brings the music up to the same time. Finish drains both encoders, writes the trailer,
 * closes the file and commits the staged output. After a failure or Finish, both calls are
 * refused.
 */
#include "render/muxed_video_writer.hpp"

#include <functional>

#include "render/container_codecs.hpp"
#include "render/ffmpeg_messages.hpp"
#include "render/gif_palette.hpp"
#include "render/music_track.hpp"
#include "render/staged_output.hpp"
#include "render/stream_encoder.hpp"
#include "render/yuv_picture.hpp"

namespace ravix {
namespace {

using PictureConverter = std::function<void(std::span<const std::uint8_t>, AVFrame&)>;

PictureConverter ConverterFor(AVPixelFormat pixels, int size) {
  // PAL8 is converted through the fixed GIF palette and every other format through YuvPicture. The
  // converter's tables are built once here and reused for every frame.
  if (pixels == AV_PIX_FMT_PAL8) {
    return [palette = std::make_shared<GifPalette>(), size](std::span<const std::uint8_t> rgb,
                                                            AVFrame& frame) {
      palette->Convert(rgb, size, frame);
    };
  }
  return [yuv = std::make_shared<YuvPicture>(size)](std::span<const std::uint8_t> rgb,
                                                    AVFrame& frame) { yuv->Convert(rgb, frame); };
}

class MuxedVideoWriter : public VideoWriter {
 public:
  MuxedVideoWriter(const VideoRequest& request, std::unique_ptr<StagedOutput> staged)
      : label_(request.out), format_(request.format), staged_(std::move(staged)) {}
  // An abandoned video is still closed properly, so that FFmpeg releases what
  // the encoder and the muxer hold; the staged file is then removed.
  ~MuxedVideoWriter() override {
    // Only a writer whose header was written and that neither failed nor finished still needs
    // draining and a trailer.
    if (headerWritten_ && !closed_) {
      video_->Encode(nullptr);
      av_write_trailer(muxer_.get());
    }
  }

  // Sets up the muxer, the streams and the file; false with `opened.error`.
  bool Start(const VideoRequest& request, const ContainerCodecs& codecs, OpenedVideo& opened);

  Status WriteFrame(std::span<const std::uint8_t> rgb) override;
  Status Finish() override;

 private:
  // The frame count over fps, as a fraction of seconds; for example, frame 50 at 25 fps is 50/25,
  // two seconds.
  AVRational SecondsAt(std::int64_t frames) const { return {int(frames), format_.fps}; }
  Status Failed(Status failure) {
    // Once an encode or buffer step fails, later calls get Closed() instead of reusing a broken
    // encoder, and the destructor skips its drain.
    closed_ = true;
    return failure;
  }
  Status Closed() const {
    return Status::Failure("cannot write " + label_ + ": the video has failed or is finished");
  }

  std::string label_;
  VideoFormat format_;
  std::unique_ptr<StagedOutput> staged_;  // removes the file after the muxer closes it
  OutputFormatPtr muxer_;
  std::unique_ptr<StreamEncoder> video_;
  std::unique_ptr<MusicTrack> music_;
  PictureConverter convert_;
  FramePtr picture_;
  std::int64_t frames_ = 0;
  bool closed_ = false;  // after a failure or Finish
  bool headerWritten_ = false;
};

bool MuxedVideoWriter::Start(const VideoRequest& request, const ContainerCodecs& codecs,
                             OpenedVideo& opened) {
  AVFormatContext* muxer = nullptr;
  const std::string path = staged_->temporary().string();
  // The muxer is set up for the staged temporary path, not the requested output name.
  if (const int code = avformat_alloc_output_context2(&muxer, nullptr, codecs.muxer, path.c_str());
      code < 0) {
    opened.error = FfmpegErrorText("cannot write " + label_, code);
    return false;
  }
  muxer_.reset(muxer);

  const AVCodec* codec = avcodec_find_encoder_by_name(codecs.videoEncoder);
  if (codec == nullptr) {
    opened.error = std::string("cannot write ") + label_ + ": this FFmpeg has no " +
                   codecs.videoEncoder + " encoder";
    return false;
  }
  CodecContextPtr context(avcodec_alloc_context3(codec));
  context->width = format_.size;
  context->height = format_.size;
  context->pix_fmt = codecs.pixels;
  context->time_base = {1, format_.fps};
  context->framerate = {format_.fps, 1};
  context->thread_count = 0;  // as many as the machine has
  if (codecs.pixels == AV_PIX_FMT_YUV420P)
    SetYuvColours(*context);
  AVDictionary* options = nullptr;
  for (const auto& [key, value] : codecs.videoOptions)
    av_dict_set(&options, key, value, 0);
  video_ = StreamEncoder::Open(muxer, std::move(context), &options, label_, &opened.error);
  av_dict_free(&options);
  if (!video_)
    return false;

  // Music problems only produce a warning; the video is still written, silent.
  if (request.music) {
    if (codecs.audioEncoders.empty())
      opened.warning = "a " + std::string(codecs.muxer) + " has no sound: the music is left out";
    else
      music_ =
          MusicTrack::Open(muxer, codecs.audioEncoders, *request.music, label_, &opened.warning);
  }

  // The file is opened after every stream exists and before the header, because writing the header
  // needs both.
  if (const int code = avio_open(&muxer->pb, path.c_str(), AVIO_FLAG_WRITE); code < 0) {
    opened.error = FfmpegErrorText("cannot write " + label_, code);
    return false;
  }
  AVDictionary* muxerOptions = nullptr;
  for (const auto& [key, value] : codecs.muxerOptions)
    av_dict_set(&muxerOptions, key, value, 0);
  const int header = avformat_write_header(muxer, &muxerOptions);
  av_dict_free(&muxerOptions);
  if (header < 0) {
    opened.error = FfmpegErrorText("cannot write " + label_, header);
    return false;
  }
  // From here on, the destructor must drain and write a trailer if Finish is never reached.
  headerWritten_ = true;
  convert_ = ConverterFor(codecs.pixels, format_.size);
  picture_.reset(av_frame_alloc());
  return true;
}

Status MuxedVideoWriter::WriteFrame(std::span<const std::uint8_t> rgb) {
  if (closed_)
    return Closed();
  // Exactly size × size RGB triples are accepted; for example, size 512 needs 786432 bytes.
  const std::size_t expected = std::size_t(format_.size) * std::size_t(format_.size) * 3;
  if (rgb.size() != expected)
    return Status::Failure("cannot write " + label_ + ": a frame of " + std::to_string(rgb.size()) +
                           " bytes, not " + std::to_string(expected));
  // A fresh buffer each time: the encoder may still hold the last one.
  av_frame_unref(picture_.get());
  picture_->format = video_->codec()->pix_fmt;
  picture_->width = format_.size;
  picture_->height = format_.size;
  if (const int code = av_frame_get_buffer(picture_.get(), 0); code < 0)
    return Failed(Status::Failure(FfmpegErrorText("cannot write " + label_, code)));
  convert_(rgb, *picture_);
  // The pts counts frames, which matches the 1/fps time base. Afterwards frames_ is the number of
  // frames written.
  picture_->pts = frames_++;
  if (Status encoded = video_->Encode(picture_.get()); !encoded)
    return Failed(encoded);
  if (music_) {
    // The music is encoded up to the end of the frame just written, so the two streams advance
    // together.
    if (Status encoded = music_->EncodeUntil(SecondsAt(frames_)); !encoded)
      return Failed(encoded);
  }
  return {};
}

Status MuxedVideoWriter::Finish() {
  if (closed_)
    return Closed();
  // closed_ is set first so that, even if a step below fails, the destructor does not drain again
  // and a second Finish is refused.
  closed_ = true;
  if (Status drained = video_->Encode(nullptr); !drained)
    return drained;
  if (music_) {
    if (Status drained = music_->Finish(SecondsAt(frames_)); !drained)
      return drained;
  }
  if (const int code = av_write_trailer(muxer_.get()); code < 0)
    return Status::Failure(FfmpegErrorText("cannot write " + label_, code));
  // The file is closed before Commit, so everything the muxer wrote is in it when the staged
  // output is committed.
  if (const int code = avio_closep(&muxer_->pb); code < 0)
    return Status::Failure(FfmpegErrorText("cannot write " + label_, code));
  return staged_->Commit();
}

}  // namespace

OpenedVideo OpenMuxedVideo(const VideoRequest& request, VideoContainer container) {
  OpenedVideo opened;
  auto staged =
      std::make_unique<StagedOutput>(request.out, StagedOutput::Kind::File, &opened.error);
  // A failed staging is reported through opened.error and returns no writer.
  if (!opened.error.empty())
    return opened;
  auto writer = std::make_unique<MuxedVideoWriter>(request, std::move(staged));
  // Only a fully started writer is handed out. Otherwise it is destroyed here with opened.error
  // already set by Start.
  if (writer->Start(request, CodecsFor(container), opened))
    opened.writer = std::move(writer);
  return opened;
}

}  // namespace ravix
