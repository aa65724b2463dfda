/*
 * Checks OpenVideoWriter and its writers for MP4, WebM, GIF and PNG-folder outputs. WriteVideo
 * opens a writer, feeds it Picture frames and calls Finish. The tests decode the result to check
 * codec, size, frame times and where the picture sits. They also check that PNG bytes repeat
 * across runs, that old output survives until Finish with nothing else left behind, that bad paths
 * or formats are refused with a reason, and that a wrongly sized frame is refused.
 */
#include "render/video_writer.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "support/decoded_video.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::DecodedVideo;
using testing::DecodeVideo;
using testing::PixelAt;
using testing::TempFolder;

constexpr int kSize = 64;
constexpr int kSquare = 16;

// Black with a red square in the top-left corner and, on the bottom row, a
// white dot that moves with `index`.
Bytes Picture(int index) {
  // 64 × 64 × 3 = 12288 bytes, all black.
  Bytes rgb(std::size_t(kSize) * kSize * 3, 0);
  for (int y = 0; y < kSquare; ++y) {
    for (int x = 0; x < kSquare; ++x)
      rgb[std::size_t(y * kSize + x) * 3] = 255;
  }
  // The dot sits on the last row, y = 63, at x = 2 * index; for index 3 that is byte (63 * 64 + 6)
  // * 3 = 12114.
  const std::size_t dot = std::size_t((kSize - 1) * kSize + 2 * index) * 3;
  rgb[dot] = rgb[dot + 1] = rgb[dot + 2] = 255;
  return rgb;
}

Status WriteVideo(const VideoRequest& request, int frames, std::string* warning = nullptr) {
  OpenedVideo opened = OpenVideoWriter(request);
  if (!opened.writer)
    return Status::Failure(opened.error);
  // The warning is copied only after a successful open.
  if (warning)
    *warning = opened.warning;
  for (int i = 0; i < frames; ++i) {
    // The first failed write is returned as it is, and Finish is skipped.
    if (Status written = opened.writer->WriteFrame(Picture(i)); !written)
      return written;
  }
  return opened.writer->Finish();
}

// Loose thresholds let the lossy codecs drift in colour and still pass.
bool IsRed(testing::Rgb p) {
  return p.r > 200 && p.g < 60 && p.b < 60;
}
bool IsBlack(testing::Rgb p) {
  return p.r < 40 && p.g < 40 && p.b < 40;
}

struct ContainerCase {
  const char* name;
  const char* codec;
  int fps;
};

TEST(VideoWriter, EachContainerHoldsEveryFrameAtItsTimeWithThePictureInPlace) {
  // GIF runs at 25 fps; the refusal cases below show that 60 fps is rejected for GIF.
  const ContainerCase cases[] = {
      {"clip.mp4", "h264", 30}, {"clip.webm", "vp9", 30}, {"clip.gif", "gif", 25}};
  constexpr int kFrames = 7;
  for (const ContainerCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto out = folder / c.name;
    ASSERT_TRUE(WriteVideo({out.string(), {kSize, c.fps}, std::nullopt}, kFrames).ok());
    const DecodedVideo video = DecodeVideo(out);
    ASSERT_EQ(video.error, "");
    EXPECT_EQ(video.videoCodec, c.codec);
    EXPECT_EQ(video.width, kSize);
    ASSERT_EQ(video.frames.size(), std::size_t(kFrames));
    for (int i = 0; i < kFrames; ++i) {
      // Frame i must be stamped at i / fps within 6 ms; for example, frame 3 at 30 fps sits at 0.1
      // s.
      EXPECT_NEAR(video.frameTimes[std::size_t(i)], double(i) / c.fps, 0.006) << i;
      const Bytes& rgb = video.frames[std::size_t(i)];
      // (4, 4) lies inside the red square. (59, 4) at the top right and (4, 52) on the left are
      // black, and the moving dot's row is not checked.
      EXPECT_TRUE(IsRed(PixelAt(rgb, kSize, 4, 4))) << i;
      EXPECT_TRUE(IsBlack(PixelAt(rgb, kSize, kSize - 5, 4))) << i;
      EXPECT_TRUE(IsBlack(PixelAt(rgb, kSize, 4, kSize - 12))) << i;
    }
    EXPECT_EQ(video.audioCodec, "");
  }
}

TEST(VideoWriter, PngFolderHoldsNumberedExactFramesSameBytesEachTime) {
  TempFolder folder;
  // A trailing slash makes the output a folder of PNG files.
  for (const char* name : {"a/", "b/"})
    ASSERT_TRUE(WriteVideo({(folder / name).string(), {kSize, 30}, std::nullopt}, 3).ok());
  for (const char* frame : {"000000.png", "000001.png", "000002.png"}) {
    SCOPED_TRACE(frame);
    const Bytes png = testing::ReadBytes(folder / "a" / frame);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(png, testing::ReadBytes(folder / "b" / frame));
  }
  // Exactly three frames are written, with no fourth file.
  EXPECT_FALSE(std::filesystem::exists(folder / "a" / "000003.png"));
  const DecodedVideo second = DecodeVideo(folder / "a" / "000001.png");
  ASSERT_EQ(second.frames.size(), 1u);
  // A PNG frame decodes exactly to its source picture, so the folder output is lossless.
  EXPECT_EQ(second.frames[0], Picture(1));
}

TEST(VideoWriter, OldOutputStaysUntilFinishAndNothingElseIsLeft) {
  for (const char* name : {"show.mp4", "show.gif", "frames/"}) {
    SCOPED_TRACE(name);
    TempFolder folder;
    const auto out = folder / name;
    // For a folder output the old file is its first frame; otherwise it is the output file itself.
    const auto old = name[std::string(name).size() - 1] == '/' ? out / "000000.png" : out;
    std::filesystem::create_directories(old.parent_path());
    testing::WriteText(old, "old");
    {
      OpenedVideo opened = OpenVideoWriter({out.string(), {kSize, 30}, std::nullopt});
      ASSERT_TRUE(opened.writer) << opened.error;
      ASSERT_TRUE(opened.writer->WriteFrame(Picture(0)).ok());
    }
    EXPECT_EQ(testing::ReadText(old), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    // A finished write replaces the old output and still leaves a single entry in the folder.
    ASSERT_TRUE(WriteVideo({out.string(), {kSize, 30}, std::nullopt}, 2).ok());
    EXPECT_NE(testing::ReadText(old), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
  }
}

TEST(VideoWriter, RefusesWhatCannotBeWrittenWithTheReason) {
  TempFolder folder;
  testing::WriteText(folder / "file", "x");
  std::filesystem::create_directories(folder / "mine");
  testing::WriteText(folder / "mine" / "notes.txt", "keep");
  // The cases cover a missing parent folder, a parent that is a file, a folder already holding
  // other files, an odd size for MP4, GIF at 60 fps, and the unsupported .avi.
  const struct {
    std::string out;
    VideoFormat format;
    const char* reason;
  } cases[] = {
      {(folder / "missing" / "a.mp4").string(), {kSize, 30}, "No such file or directory"},
      {(folder / "file" / "a.webm").string(), {kSize, 30}, "Not a directory"},
      {(folder / "file" / "frames/").string(), {kSize, 30}, "Not a directory"},
      {(folder / "mine/").string(), {kSize, 30}, "other files"},
      {(folder / "a.mp4").string(), {kSize + 1, 30}, "even"},
      {(folder / "a.gif").string(), {kSize, 60}, "frame rate"},
      {(folder / "a.avi").string(), {kSize, 30}, "not .mp4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    const OpenedVideo opened = OpenVideoWriter({c.out, c.format, std::nullopt});
    EXPECT_FALSE(opened.writer);
    EXPECT_NE(opened.error.find(c.reason), std::string::npos) << opened.error;
  }
  // The refused folder keeps its file, and the top folder still holds only file and mine.
  EXPECT_EQ(testing::ReadText(folder / "mine" / "notes.txt"), "keep");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

TEST(VideoWriter, WrongFrameSizeIsRefused) {
  TempFolder folder;
  OpenedVideo opened = OpenVideoWriter({(folder / "a.mp4").string(), {kSize, 30}, std::nullopt});
  ASSERT_TRUE(opened.writer) << opened.error;
  // 10 bytes against the 12288 that a 64 × 64 RGB frame needs.
  const Status written = opened.writer->WriteFrame(Bytes(10, 0));
  EXPECT_FALSE(written.ok());
  EXPECT_NE(written.error().find("not 12288"), std::string::npos) << written.error();
}

}  // namespace
}  // namespace ravix
