/*
 * Checks the ILDA options of the command-line program. --ilda-format picks the format code that
 * convert writes. --ilda-colours picks how points of indexed ILDA files get their colours when
 * played. Files are made with DrawingFileWrite and IldaFileWrite and read back with IldaFileRead.
 * Combinations that make no sense for the input or output file are expected to fail as usage
 * errors.
 */
#include <gtest/gtest.h>

#include "core/drawing_file.hpp"
#include "core/ilda_file.hpp"
#include "core/palette.hpp"
#include "support/run_cli.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::CliRun;
using testing::FixturePath;
using testing::ReadBytes;
using testing::RunCli;
using testing::TempFolder;

TEST(CliIlda, ConvertKeepsEmptyDrawingsAsFramesInBothFormats) {
  TempFolder folder;
  ASSERT_TRUE(DrawingFileWrite(folder / "a.ddr", {{LaserPoint{0, 0, 0, 74, 0, 0}}}, 1));
  // The empty drawing between two one-point drawings still becomes a frame, and read back it holds
  // one point.
  ASSERT_TRUE(DrawingFileWrite(folder / "empty.ddr", {}, 1));
  ASSERT_TRUE(DrawingFileWrite(folder / "b.ddr", {{LaserPoint{255, 255, 0, 6, 0, 1}}}, 1));
  const auto convert = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = {"convert", (folder / "a.ddr").string(),
                                     (folder / "empty.ddr").string(), (folder / "b.ddr").string(),
                                     (folder / "out.ild").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return ReadBytes(folder / "out.ild");
  };
  // No option and an explicit 0 both write format 0, and 5 writes format 5.
  for (const auto& [extra, format] :
       {std::pair{std::vector<std::string>{}, 0},
        std::pair{std::vector<std::string>{"--ilda-format", "0"}, 0},
        std::pair{std::vector<std::string>{"--ilda-format", "5"}, 5}}) {
    const Bytes bytes = convert(extra);
    ASSERT_GT(bytes.size(), 8u);
    // Byte 7 of an ILDA header is its format code.
    EXPECT_EQ(bytes[7], format);
    TILDAimage image;
    IldaFileRead(folder / "out.ild", image);
    ASSERT_EQ(image.frames.size(), 3u);
    EXPECT_EQ(image.frames[1].points.size(), 1u);
    EXPECT_EQ(image.frames[2].points[0].colour, kColourBlue);
    // Format 0 keeps the index; format 5 reads back the nearest colour's first index.
    EXPECT_EQ(image.frames[0].points[0].colour, format == 5 ? kColourRed : 74);
  }
}

TEST(CliIlda, OtherProgramsIndexedFilesPlayLitWithAutoColours) {
  const auto title = FixturePath("ilda/lase_title.ild");
  if (title.empty())
    GTEST_SKIP() << "no shared fixtures";
  // Each record of a sent frame: colour bits, flags, x, y.
  const auto litRecords = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = {"frames", title.string(), "--player", "ilda", "--count", "2"};
    args.insert(args.end(), extra.begin(), extra.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The first output line is skipped. The rest is one frame as records of 8 hex digits, and a
    // record counts as lit when its first two digits, the colour bits, are not 00.
    const std::string frame = run.out.substr(run.out.find('\n') + 1);
    std::size_t lit = 0;
    for (std::size_t at = 0; at + 8 <= frame.size(); at += 8)
      lit += frame.compare(at, 2, "00") != 0;
    return lit;
  };
  // By default and with stored colours, the title's points play dark; auto and standard colours
  // light more than 1000 records.
  EXPECT_EQ(litRecords({}), 0u);
  EXPECT_EQ(litRecords({"--ilda-colours", "stored"}), 0u);
  EXPECT_GT(litRecords({"--ilda-colours", "auto"}), 1000u);
  EXPECT_GT(litRecords({"--ilda-colours", "standard"}), 1000u);
}

TEST(CliIlda, OptionsRefuseWrongValuesAndFiles) {
  TempFolder folder;
  const std::string ddr = (folder / "a.ddr").string();
  const std::string ild = (folder / "a.ild").string();
  ASSERT_TRUE(DrawingFileWrite(ddr, {{LaserPoint{}}}, 1));
  ASSERT_TRUE(IldaFileWrite(ild, TILDAimage{{TILDAframe{{}, {LaserPoint{}}}}, {}}));
  // Refused: format 4, a format for a frame-list output, a colour choice for drawing input or for
  // quick and play runs, an unknown colour name, and --ilda-colours with no value.
  const std::vector<std::string> cases[] = {
      {"convert", ddr, ild, "--ilda-format", "4"},
      {"convert", ddr, (folder / "o.ilf").string(), "--ilda-format", "5"},
      {"convert", ddr, ild, "--ilda-colours", "auto"},
      {"convert", ild, (folder / "o.ilf").string(), "--ilda-colours", "red"},
      {"dump", ild, "--ilda-colours"},
      {"dump", ddr, "--ilda-colours", "auto"},
      {"frames", ddr, "--player", "quick", "--ilda-colours", "auto"},
      {"play", ddr, "--simulate", "1", "--ilda-colours", "auto"},
  };
  for (const auto& args : cases) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, 2) << ::testing::PrintToString(args);
    EXPECT_FALSE(run.err.empty());
  }
  // On an ILDA file, standard is an accepted value for dump.
  const CliRun run = RunCli({"dump", ild, "--ilda-colours", "standard"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace
}  // namespace ravix
