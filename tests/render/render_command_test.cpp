/*
 * Runs the command-line render through RunCli and checks exit codes, error text and output. Bad
 * arguments and unreadable inputs fail before anything is written. A drawing rendered twice into a
 * PNG folder gives identical frames. A show draws its items and plays its music from the workspace
 * it lies in; rendered against another workspace, it warns once for each missing item.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/drawing_file.hpp"
#include "core/palette.hpp"
#include "support/decoded_video.hpp"
#include "support/points.hpp"
#include "support/run_cli.hpp"
#include "support/temp_folder.hpp"

namespace ravix::testing {
namespace {

TEST(RenderCommand, RefusesWhatCannotBeRenderedAndWritesNothing) {
  TempFolder folder;
  // An empty drawing, a text file posing as ILDA, and a directory with a show-file extension: each
  // must be refused.
  WriteText(folder / "line.ddr", "");
  WriteText(folder / "noise.ild", "not an ILDA file at all");
  std::filesystem::create_directory(folder / "folder.sec");
  // The trailing slash asks for a PNG-folder output; no case may create it.
  const auto out = (folder / "out").string() + "/";
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string errorPart;
  };
  // Exit code 2 with usage text covers a drawing without --seconds, an .avi output and --layout
  // grid. Exit code 1 covers a missing file, a directory and an unreadable ILDA file.
  const Case cases[] = {
      // A drawing plays until stopped.
      {{"render", (folder / "line.ddr").string(), "-o", out}, 2, "usage"},
      {{"render", (folder / "line.ddr").string(), "-o", (folder / "x.avi").string(), "--seconds",
        "1"},
       2,
       "usage"},
      {{"render", (folder / "line.ddr").string(), "-o", out, "--seconds", "1", "--layout", "grid"},
       2,
       "usage"},
      {{"render", (folder / "missing.seq").string(), "-o", out}, 1, "missing.seq"},
      {{"render", (folder / "folder.sec").string(), "-o", out}, 1, "not a regular file"},
      {{"render", (folder / "noise.ild").string(), "-o", out}, 1, "Read Error!"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args[1] << ": " << run.err;
    EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "out")) << c.args[1];
  }
}

// The PNG files of a folder, in name order.
std::vector<Bytes> PngFrames(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path());
  std::sort(names.begin(), names.end());
  std::vector<Bytes> frames;
  for (const auto& name : names)
    frames.push_back(ReadBytes(name));
  return frames;
}

TEST(RenderCommand, WritesSecondsTimesFpsFramesAndTheSameOnEveryRun) {
  TempFolder folder;
  const auto file = folder / "line.ddr";
  ASSERT_TRUE(
      DrawingFileWrite(file, Drawing{{P(60, 60, 2, kColourRed), P(180, 200, 2, kColourRed)}}, 2));
  std::vector<Bytes> runs[2];
  for (int r = 0; r < 2; ++r) {
    const auto out = folder / ("run" + std::to_string(r));
    // 2 s at 5 fps gives 10 frames, each 64 pixels square.
    const CliRun run = RunCli({"render", file.string(), "-o", out.string() + "/", "--seconds", "2",
                               "--fps", "5", "--size", "64"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The progress report on stderr must reach 100%.
    EXPECT_NE(run.err.find("render: 100%"), std::string::npos) << run.err;
    runs[r] = PngFrames(out);
  }
  EXPECT_EQ(runs[0].size(), 10u);
  // The PNG files of the two runs must match byte for byte.
  EXPECT_TRUE(runs[0] == runs[1]);
}

// Without --workspace a show plays against the workspace it lies in: its
// items are drawn and its music becomes the sound.
TEST(RenderCommand, AShowFindsItsItemsAndMusicInItsOwnWorkspaceAndNamesMissingOnes) {
  TempFolder folder;
  const std::string demo = (folder / "demo").string();
  ASSERT_EQ(RunCli({"demo-workspace", demo}).exitCode, 0);
  const auto out = folder / "show.mp4";
  const CliRun run = RunCli({"render", demo + "/Sequence/demo.seq", "-o", out.string(), "--seconds",
                             "1", "--fps", "10", "--size", "64"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const DecodedVideo video = DecodeVideo(out);
  ASSERT_EQ(video.error, "");
  EXPECT_EQ(video.frames.size(), 10u);
  EXPECT_NE(video.audioCodec, "");
  // A frame counts as lit if any channel byte is above 64.
  const auto lit = [](const Bytes& frame) {
    return std::any_of(frame.begin(), frame.end(), [](std::uint8_t v) { return v > 64; });
  };
  EXPECT_TRUE(std::any_of(video.frames.begin(), video.frames.end(), lit));

  // Against a workspace without them, each missing item is named once.
  const CliRun elsewhere =
      RunCli({"--workspace", folder.path().string(), "render", demo + "/Sequence/demo.seq", "-o",
              (folder / "dark.gif").string(), "--seconds", "1", "--fps", "5", "--size", "32"});
  ASSERT_EQ(elsewhere.exitCode, 0) << elsewhere.err;
  // Rendered against the outer folder, the show cannot find demo.sec.
  const std::string missing = "warning: show item demo.sec not found at ";
  const auto first = elsewhere.err.find(missing);
  EXPECT_NE(first, std::string::npos) << elsewhere.err;
  // A search starting just past the first match finds no second one, so the item is named exactly
  // once.
  EXPECT_EQ(elsewhere.err.find(missing, first + 1), std::string::npos) << elsewhere.err;
}

}  // namespace
}  // namespace ravix::testing
