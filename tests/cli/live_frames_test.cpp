/*
 * Checks the frames command, which prints in hex what a player sends on each write, and the play
 * command with a simulated output. In these tests the first line is 6464, and each later line is
 * one frame. Quick, ILDA and page players are driven with --count writes and --tick-each-write.
 * The expected lines show how frames advance, pause, loop and are held for --time-fade. The play
 * tests check the start and end messages on standard error and the failures for a missing or
 * unreadable file.
 */
#include <gtest/gtest.h>

#include "core/ilda_file.hpp"
#include "support/points.hpp"
#include "support/run_cli.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::CliRun;
using testing::P;
using testing::RunCli;
using testing::TempFolder;
using testing::WriteBytes;

// Splits the output at each newline. Two newlines in a row give an empty string, which the page
// test counts as a frame with no points.
std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < out.size()) {
    const std::size_t end = out.find('\n', at);
    lines.push_back(out.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

TEST(CliFrames, QuickPlayerDrawingMode) {
  TempFolder folder;
  // (0, 0) white; (128, 128) red, blanked, a vertex. The turn sliders at rest
  // mirror both coordinates: (0, 0) goes out as (252, 252).
  WriteBytes(folder / "d.ddr", Bytes{0, 0, 0, 1, 0x00, 128, 128, 2, 2, 0x81});
  const std::string file = (folder / "d.ddr").string();
  CliRun run = RunCli({"frames", file, "--player", "quick", "--count", "3"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Three writes give the header and the same frame twice. Characters 4 to 7, fcfc, are the first
  // point at (252, 252).
  EXPECT_EQ(run.out, "6464\n0f00fcfc09038080\n0f00fcfc09038080\n");

  run = RunCli({"frames", file, "--player", "quick", "--count", "2", "--point", "--colour", "6"});
  // --point and --colour 6 change the leading bytes of each record, while the coordinates stay
  // fcfc and 8080.
  EXPECT_EQ(run.out, "6464\n0301fcfc03038080\n");

  run = RunCli({"frames", file, "--player", "quick", "--count", "3", "--sliders", "rotation=64"});
  const auto turned = Lines(run.out);
  ASSERT_EQ(turned.size(), 3u);
  EXPECT_EQ(turned[1], turned[2]);
  // (0, 0) turned by 181 degrees is (253.7, 258.2), which the turns at rest
  // mirror to (3, -2); the stretch folds y back to 2.
  EXPECT_EQ(turned[1].substr(4, 4), "0302");
}

TEST(CliFrames, QuickPlayerIldaMode) {
  TempFolder folder;
  TILDAimage image;
  for (int f = 0; f < 3; ++f) {
    TILDAframe frame;
    // Frames 0, 1 and 2 each hold one point, at x -100, -90 and -80.
    frame.points = {P(-100 + 10 * f, 0, 0, 1)};
    image.frames.push_back(frame);
  }
  const std::string file = (folder / "a.ild").string();
  ASSERT_TRUE(IldaFileWrite(file, image).ok());

  // Each write advances one frame, so x steps through e0, d6 and cc, that is 224, 214 and 204.
  // Without --loop the output stops after the third frame, although 9 writes were asked for.
  CliRun run = RunCli({"frames", file, "--player", "ilda", "--count", "9", "--tick-each-write"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // x -100 is 28, mirrored by the turns at rest to 224.
  EXPECT_EQ(run.out, "6464\n0f00e07f\n0f00d67f\n0f00cc7f\n");  // then the play ends

  run =
      RunCli({"frames", file, "--player", "ilda", "--count", "4", "--tick-each-write", "--paused"});
  // Paused, the first frame is sent on every write.
  EXPECT_EQ(run.out, "6464\n0f00e07f\n0f00e07f\n0f00e07f\n");

  run = RunCli({"frames", file, "--player", "ilda", "--count", "5", "--tick-each-write", "--loop"});
  // With --loop the fourth write starts over at the first frame.
  EXPECT_EQ(run.out, "6464\n0f00e07f\n0f00d67f\n0f00cc7f\n0f00e07f\n");
}

TEST(CliFrames, PagePlayerHoldsFramesForTimeFadePlusOneWrites) {
  TempFolder folder;
  const std::string file = (folder / "p.ilf").string();
  testing::WriteText(file,
                     "[DrawingList]\r\nDrawingName=0\r\n10,10,0,4,0,128|\r\n"
                     "DrawingName=1\r\n\r\nDrawingName=2\r\n30,30,0,2,0,129|\r\n");
  auto counts = [&](const std::string& fade, bool loop, int writes) {
    std::vector<std::string> args = {"frames",
                                     file,
                                     "--player",
                                     "pages",
                                     "--tick-each-write",
                                     "--time-fade",
                                     fade,
                                     "--count",
                                     std::to_string(writes)};
    if (loop)
      args.push_back("--loop");
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Collapses the output into runs of identical lines, each with its length.
    std::vector<std::pair<std::string, int>> runs;
    for (const std::string& line : Lines(run.out)) {
      if (runs.empty() || runs.back().first != line)
        runs.emplace_back(line, 0);
      ++runs.back().second;
    }
    return runs;
  };
  using Runs = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(counts("0", false, 100),
            (Runs{{"6464", 1}, {"0500f5f5", 1}, {"", 1}, {"0901e1e1", 1}}));
  // At a fade of 50, each drawn page is held for 51 writes and the empty page for 11.
  EXPECT_EQ(counts("50", false, 500),
            (Runs{{"6464", 1}, {"0500f5f5", 51}, {"", 11}, {"0901e1e1", 51}}));
  // One looped pass is 51 + 11 + 51 = 113 writes, so 1 + 113 + 51 writes end with the first page
  // held once more in full.
  EXPECT_EQ(counts("50", true, 1 + 113 + 51),
            (Runs{{"6464", 1}, {"0500f5f5", 51}, {"", 11}, {"0901e1e1", 51}, {"0500f5f5", 51}}));
  // At fade 0 each page lasts one write, so the 8 writes after the header cycle the three pages
  // twice and then start a third time.
  EXPECT_EQ(counts("0", true, 9), (Runs{{"6464", 1},
                                        {"0500f5f5", 1},
                                        {"", 1},
                                        {"0901e1e1", 1},
                                        {"0500f5f5", 1},
                                        {"", 1},
                                        {"0901e1e1", 1},
                                        {"0500f5f5", 1},
                                        {"", 1}}));
}

TEST(CliPlay, FrameListsAndIldaFilesPlayToTheirEnd) {
  TempFolder folder;
  const std::string list = (folder / "p.ilf").string();
  testing::WriteText(list, "[DrawingList]\r\nDrawingName=0\r\n10,10,0,4,0,128|\r\n");
  // A one-drawing frame list plays to its end within five seconds, and the frame-list player's
  // start and end messages are its whole standard error.
  CliRun run = RunCli(
      {"--workspace", folder.path().string(), "play", list, "--simulate", "1", "--seconds", "5"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "ILF   begin Play...\nILF   over.....\n");

  TILDAimage image;
  image.frames.resize(2);
  const std::string ilda = (folder / "a.ild").string();
  // Two empty ILDA frames play to the end under the ILDA player's own messages.
  ASSERT_TRUE(IldaFileWrite(ilda, image).ok());
  run = RunCli(
      {"--workspace", folder.path().string(), "play", ilda, "--simulate", "1", "--seconds", "5"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "ILDAimage starting\nILDA image over\n");
  // A missing file fails with 1 even when zero seconds are asked for.
  EXPECT_EQ(RunCli({"play", (folder / "gone.ilf").string(), "--seconds", "0"}).exitCode, 1);

  // A file the reader finds no frame in fails with the reader's message.
  const std::string noise = (folder / "noise.ild").string();
  testing::WriteText(noise, "not an ILDA file at all");
  // The whole standard error is that one prefixed line, so no play starts before the failure.
  run = RunCli({"play", noise, "--simulate", "1", "--seconds", "5"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "ravix-cli: Read Error!\n");
}

}  // namespace
}  // namespace ravix
