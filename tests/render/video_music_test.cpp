#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "render/video_writer.hpp"
#include "support/decoded_video.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::DecodedVideo;
using testing::DecodeVideo;
using testing::TempFolder;

constexpr int kSize = 32;
constexpr int kFps = 10;
constexpr int kFrames = 10;  // one second

void PutLittleEndian(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(std::uint8_t(value >> (8 * i)));
}

// A mono 16-bit WAV file of a 440 Hz tone.
Bytes ToneWav(double seconds, int rate) {
  const auto samples = std::uint32_t(seconds * rate);
  Bytes wav{'R', 'I', 'F', 'F'};
  PutLittleEndian(wav, 36 + samples * 2, 4);
  for (char c : std::string("WAVEfmt "))
    wav.push_back(std::uint8_t(c));
  PutLittleEndian(wav, 16, 4);
  PutLittleEndian(wav, 1, 2);  // PCM
  PutLittleEndian(wav, 1, 2);  // channels
  PutLittleEndian(wav, std::uint32_t(rate), 4);
  PutLittleEndian(wav, std::uint32_t(rate) * 2, 4);
  PutLittleEndian(wav, 2, 2);
  PutLittleEndian(wav, 16, 2);
  for (char c : std::string("data"))
    wav.push_back(std::uint8_t(c));
  PutLittleEndian(wav, samples * 2, 4);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const double v = 0.5 * std::sin(2 * std::numbers::pi * 440 * i / rate);
    PutLittleEndian(wav, std::uint32_t(std::int16_t(std::lround(v * 32767))), 2);
  }
  return wav;
}

OpenedVideo WriteVideo(const std::filesystem::path& out, const std::filesystem::path& music) {
  OpenedVideo opened = OpenVideoWriter({out.string(), {kSize, kFps}, music.string()});
  if (!opened.writer)
    return opened;
  const Bytes black(std::size_t(kSize) * kSize * 3, 0);
  for (int i = 0; i < kFrames; ++i)
    EXPECT_TRUE(opened.writer->WriteFrame(black).ok());
  EXPECT_TRUE(opened.writer->Finish().ok());
  return opened;
}

TEST(VideoMusic, DecodedMusicBecomesTheAudioCutAtTheVideosEnd) {
  const struct {
    const char* out;
    double musicSeconds;
    const char* codec;
    double audioSeconds;
  } cases[] = {
      {"long.mp4", 3.0, "aac", 1.0},
      {"short.mp4", 0.5, "aac", 0.5},
      {"long.webm", 3.0, "opus", 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    TempFolder folder;
    testing::WriteBytes(folder / "music.wav", ToneWav(c.musicSeconds, 44100));
    const OpenedVideo opened = WriteVideo(folder / c.out, folder / "music.wav");
    ASSERT_TRUE(opened.writer) << opened.error;
    EXPECT_EQ(opened.warning, "");
    const DecodedVideo video = DecodeVideo(folder / c.out);
    ASSERT_EQ(video.error, "");
    EXPECT_EQ(video.frames.size(), std::size_t(kFrames));
    EXPECT_EQ(video.audioCodec, c.codec);
    EXPECT_NEAR(video.audioSeconds, c.audioSeconds, 0.03);
  }
}

TEST(VideoMusic, MusicThatCannotBeUsedLeavesASilentVideoWithAWarning) {
  const struct {
    const char* out;
    const char* music;
    const char* warning;
  } cases[] = {
      {"a.mp4", "noise.wav", "cannot decode the music"},
      {"a.webm", "absent.ogg", "No such file"},
      {"a.gif", "music.wav", "no sound"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    TempFolder folder;
    testing::WriteText(folder / "noise.wav", "not sound at all");
    testing::WriteBytes(folder / "music.wav", ToneWav(1, 8000));
    const OpenedVideo opened = WriteVideo(folder / c.out, folder / c.music);
    ASSERT_TRUE(opened.writer) << opened.error;
    EXPECT_NE(opened.warning.find(c.warning), std::string::npos) << opened.warning;
    const DecodedVideo video = DecodeVideo(folder / c.out);
    EXPECT_EQ(video.frames.size(), std::size_t(kFrames));
    EXPECT_EQ(video.audioCodec, "");
  }
}

}  // namespace
}  // namespace ravix
