/*
 * Writes one-second black videos with OpenVideoWriter, given a WAV file as music, then decodes
 * them to check the audio. ToneWav builds the music, and WriteVideo writes ten frames at 10 fps
 * and finishes. Music longer than the video is cut at its end, and shorter music keeps its own
 * length. Undecodable or absent music, or a GIF output, still opens a writer but gives a warning
 * and a video with no audio track.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/wav_file.hpp"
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

// A mono 16-bit WAV file of a 440 Hz tone.
Bytes ToneWav(double seconds, int rate) {
  // The sample count is seconds times rate; for example, 0.5 s at 44100 Hz gives 22050 samples.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // With an amplitude of 0.5, the samples peak near ±16384 after scaling by 32767, well inside
    // int16.
    const double v = 0.5 * std::sin(2 * std::numbers::pi * 440 * double(i) / rate);
    samples[i] = std::int16_t(std::lround(v * 32767));
  }
  return MonoWavBytes(samples, std::uint32_t(rate));
}

OpenedVideo WriteVideo(const std::filesystem::path& out, const std::filesystem::path& music) {
  OpenedVideo opened = OpenVideoWriter({out.string(), {kSize, kFps}, music.string()});
  // A failed open is returned as it is, so the caller's ASSERT can print its error.
  if (!opened.writer)
    return opened;
  const Bytes black(std::size_t(kSize) * kSize * 3, 0);
  for (int i = 0; i < kFrames; ++i)
    EXPECT_TRUE(opened.writer->WriteFrame(black).ok());
  EXPECT_TRUE(opened.writer->Finish().ok());
  return opened;
}

TEST(VideoMusic, DecodedMusicBecomesTheAudioCutAtTheVideosEnd) {
  // 3 s of music is cut to the 1 s video, and 0.5 s of music stays 0.5 s; both are checked within
  // 0.03 s.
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
  // noise.wav holds text, absent.ogg does not exist, and a GIF takes no sound.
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
    // Both files are written in every case, so only the chosen music differs between cases.
    testing::WriteText(folder / "noise.wav", "not sound at all");
    testing::WriteBytes(folder / "music.wav", ToneWav(1, 8000));
    const OpenedVideo opened = WriteVideo(folder / c.out, folder / c.music);
    ASSERT_TRUE(opened.writer) << opened.error;
    EXPECT_NE(opened.warning.find(c.warning), std::string::npos) << opened.warning;
    const DecodedVideo video = DecodeVideo(folder / c.out);
    EXPECT_EQ(video.frames.size(), std::size_t(kFrames));
    // An empty codec name means the video has no audio track.
    EXPECT_EQ(video.audioCodec, "");
  }
}

}  // namespace
}  // namespace ravix
