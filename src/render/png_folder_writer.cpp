/*
 * Encodes each square RGB frame with FFmpeg's PNG encoder and writes it as its own numbered file
 * into a temporary folder beside the target, which Finish moves onto the target. OpenPngFolder
 * checks the folder's name, refuses to replace a folder holding anything but frames, starts the
 * encoder and staging, and hands both to the writer. The writer expects WriteFrame for each frame
 * in order, then one Finish. Any failure leaves it closed for good, and the staged folder is then
 * never committed.
 */
#include "render/png_folder_writer.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <regex>

#include "render/ffmpeg_handles.hpp"
#include "render/ffmpeg_messages.hpp"
#include "render/staged_output.hpp"

namespace ravix {
namespace {

// Six digits, zero padded: frame 42 is 000042.png, while frame 1234567 takes seven digits, which
// the frame pattern's {6,} allows.
std::string FrameFileName(std::int64_t index) {
  char name[32];
  std::snprintf(name, sizeof name, "%06lld.png", static_cast<long long>(index));
  return name;
}

// True when `folder` is absent or holds only numbered frames: replacing
// anything else would lose files the renderer did not write.
bool HoldsOnlyFrames(const std::filesystem::path& folder) {
  // Matches the whole file name, so 000012.png passes and 12.png or 000012.png.bak do not; any
  // subfolder also fails the regular-file test.
  static const std::regex frameName("[0-9]{6,}\\.png");
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file() || !std::regex_match(entry.path().filename().string(), frameName))
      return false;
  }
  return true;
}

Status WriteNewFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size,
                    const std::string& label) {
  // O_EXCL makes the open fail if the file already exists, so a frame file is never overwritten.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0)
    return Status::Failure("cannot write " + label + ": " + std::strerror(errno));
  std::size_t done = 0;
  // write may take only part of the buffer, so the loop resumes from `done` until every byte is
  // out.
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      // errno is saved before close, which could change it.
      const int reason = errno;
      ::close(fd);
      return Status::Failure("cannot write " + label + ": " + std::strerror(reason));
    }
    done += static_cast<std::size_t>(n);
  }
  // A failing close is reported too, since a write error can show up only there.
  if (::close(fd) != 0)
    return Status::Failure("cannot write " + label + ": " + std::strerror(errno));
  return {};
}

class PngFolderWriter : public VideoWriter {
 public:
  PngFolderWriter(const VideoRequest& request, std::unique_ptr<StagedOutput> staged,
                  CodecContextPtr encoder)
      : label_(request.out),
        size_(request.format.size),
        staged_(std::move(staged)),
        encoder_(std::move(encoder)),
        picture_(av_frame_alloc()),
        packet_(av_packet_alloc()) {}

  Status WriteFrame(std::span<const std::uint8_t> rgb) override;
  Status Finish() override;

 private:
  Status Closed() const {
    return Status::Failure("cannot write " + label_ + ": the video has failed or is finished");
  }

  std::string label_;
  int size_;
  std::unique_ptr<StagedOutput> staged_;
  CodecContextPtr encoder_;
  FramePtr picture_;
  PacketPtr packet_;
  // The number of frames on disk: the next frame's pts and file index.
  std::int64_t frames_ = 0;
  bool closed_ = false;  // after a failure or Finish
};

Status PngFolderWriter::WriteFrame(std::span<const std::uint8_t> rgb) {
  if (closed_)
    return Closed();
  // Three bytes per pixel: a 512-pixel frame must be 512 * 512 * 3 = 786432 bytes.
  const std::size_t expected = std::size_t(size_) * std::size_t(size_) * 3;
  if (rgb.size() != expected)
    return Status::Failure("cannot write " + label_ + ": a frame of " + std::to_string(rgb.size()) +
                           " bytes, not " + std::to_string(expected));
  // Any early return below leaves the writer closed; only a frame fully on disk reopens it.
  closed_ = true;  // until the frame is written
  // The encoder reads the picture in place: the frame only points at `rgb`.
  picture_->format = AV_PIX_FMT_RGB24;
  picture_->width = size_;
  picture_->height = size_;
  picture_->data[0] = const_cast<std::uint8_t*>(rgb.data());
  picture_->linesize[0] = 3 * size_;
  // The time base is 1 / fps, so the pts is just the frame index.
  picture_->pts = frames_;
  const std::string name = FrameFileName(frames_);
  const std::string what = "cannot write frame " + name + " of " + label_;
  // One packet is taken per frame sent; any negative code from either call, EAGAIN included, ends
  // the video.
  if (const int code = avcodec_send_frame(encoder_.get(), picture_.get()); code < 0)
    return Status::Failure(FfmpegErrorText(what, code));
  if (const int code = avcodec_receive_packet(encoder_.get(), packet_.get()); code < 0)
    return Status::Failure(FfmpegErrorText(what, code));
  // The label is the output name followed by the frame's file name.
  const Status written = WriteNewFile(staged_->temporary() / name, packet_->data,
                                      std::size_t(packet_->size), label_ + name);
  // The packet is released whether or not the write worked, so it is empty for the next frame.
  av_packet_unref(packet_.get());
  if (!written)
    return written;
  ++frames_;
  closed_ = false;
  return {};
}

Status PngFolderWriter::Finish() {
  if (closed_)
    return Closed();
  // Closed before committing, so a second Finish fails even when this commit fails.
  closed_ = true;
  return staged_->Commit();
}

}  // namespace

OpenedVideo OpenPngFolder(const VideoRequest& request) {
  OpenedVideo opened;
  // The frames go into the parent path of the output name, so an output written as frames/ puts
  // them in frames.
  const std::filesystem::path folder = std::filesystem::path(request.out).parent_path();
  // An output such as ./ would make the frames' folder the current one, which is refused.
  if (folder.filename() == "." || folder.filename() == "..") {
    opened.error = "cannot write " + request.out + ": name a folder of its own for the frames";
    return opened;
  }
  // A folder that does not exist yet passes; only an existing one is checked.
  if (std::filesystem::is_directory(folder) && !HoldsOnlyFrames(folder)) {
    opened.error =
        "cannot replace " + request.out + ": the folder holds other files than numbered PNG frames";
    return opened;
  }
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PNG);
  if (codec == nullptr) {
    opened.error = "cannot write " + request.out + ": this FFmpeg has no PNG encoder";
    return opened;
  }
  CodecContextPtr encoder(avcodec_alloc_context3(codec));
  encoder->width = request.format.size;
  encoder->height = request.format.size;
  encoder->pix_fmt = AV_PIX_FMT_RGB24;
  // Square frames of the requested size, RGB24 like WriteFrame's input, in units of 1 / fps.
  encoder->time_base = {1, request.format.fps};
  if (const int code = avcodec_open2(encoder.get(), codec, nullptr); code < 0) {
    opened.error = FfmpegErrorText("cannot start the PNG encoder for " + request.out, code);
    return opened;
  }
  // The staged folder reports any failure through opened.error, which is checked next.
  auto staged = std::make_unique<StagedOutput>(folder, StagedOutput::Kind::Folder, &opened.error);
  if (!opened.error.empty())
    return opened;
  // Music is no reason to fail: the frames are still written, with a warning.
  if (request.music)
    opened.warning = "a folder of PNG frames has no sound: the music is left out";
  opened.writer = std::make_unique<PngFolderWriter>(request, std::move(staged), std::move(encoder));
  return opened;
}

}  // namespace ravix
