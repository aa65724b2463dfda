/*
 * Gives each command inputs at the limits of the file system and of 32-bit integers, and checks
 * that it ends with an exit code and a message rather than a signal. File names longer than
 * usually allowed, and a symbolic link that points at itself, give the system's own error texts.
 * Shapes that would make huge point counts are refused against a cap of 1000000. Scaled or moved
 * coordinates saturate at the int limits. Convert's replacement of its output is checked on
 * read-only, linked and long-named targets.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/run_cli.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::CliRun;
using testing::ReadBytes;
using testing::RunCli;
using testing::TempFolder;
using testing::WriteBytes;

const Bytes kOnePointDrawing{255, 0, 0, 1, 0x80};

TEST(CliBadInput, EveryCommandEndsWithAMessageAndNoSignal) {
  TempFolder folder;
  const std::string loop = (folder / "loop.ddr").string();
  // The link names itself, so opening it fails with a loop error instead of reaching a file.
  std::filesystem::create_symlink("loop.ddr", loop);
  // A 300-character name component is longer than file systems usually allow, so opening it fails
  // with a name-too-long error.
  const std::string longName = (folder / (std::string(300, 'n') + ".ddr")).string();
  const std::string longPlt = (folder / (std::string(300, 'n') + ".plt")).string();
  const std::string out = (folder / "out.ild").string();
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  };
  // The shape arguments span the full int range: from -2147483648 to 2147483647 at spacing 1, the
  // count is reported as 4294967294, more than an int holds, and the shape is refused before any
  // point is made.
  const Case cases[] = {
      {{"dump", longName}, 1, "File name too long"},
      {{"dump", loop}, 1, "Too many levels of symbolic links"},
      {{"convert", loop, out}, 1, "Too many levels of symbolic links"},
      {{"convert", longName, out}, 1, "File name too long"},
      {{"edit", loop}, 1, "Too many levels of symbolic links"},
      {{"import-plt", longPlt}, 1, "File name too long"},
      {{"shape", "line", "-2147483648", "0", "2147483647", "0", "--spacing", "1"},
       1,
       "line would make 4294967294 points; at most 1000000 are made"},
      {{"shape", "ellipse", "-2147483648", "0", "2147483647", "9"}, 1, "ellipse would make"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0] << " " << c.args[1] << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST(CliBadInput, CoordinatesSaturateWhenScaledOrMoved) {
  TempFolder folder;
  WriteBytes(folder / "d.ddr", kOnePointDrawing);
  // The first value 255 times 10000000 would be 2550000000, above 2147483647, so it is printed at
  // the int maximum.
  const CliRun dump = RunCli({"dump", (folder / "d.ddr").string(), "--scale", "10000000"});
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  EXPECT_NE(dump.out.find("[2147483647,0,"), std::string::npos) << dump.out;

  const CliRun edit = RunCli({"--workspace", folder.path().string(), "edit"},
                             "tool line2p\nleft 100 100\nleft 180 100\nright 0 0\n"
                             "op selectall\ntool move\n"
                             "left -2147483648 0\nleft 2147483647 0\n"
                             "left 2147483647 -2147483648\nleft -2147483648 2147483647\n");
  EXPECT_EQ(edit.exitCode, 0) << edit.err;
  // The second click of each move is held to the canvas; y saturates.
  EXPECT_NE(edit.out.find("[[[0,2147483647,"), std::string::npos) << edit.out;
}

TEST(CliBadInput, EditScriptShapesKeepThePointCap) {
  TempFolder folder;
  // With spacing 1 and one click at the int minimum, each of these tools would pass the cap. The
  // editor reports this among its messages, adds no object and still exits with 0.
  for (const char* tool : {"linemp", "circle", "rectmp"}) {
    // The first click is not held to the canvas.
    const CliRun run = RunCli({"--workspace", folder.path().string(), "edit"},
                              std::string("pointspace 1\ntool ") + tool +
                                  "\nleft -2147483648 0\nleft 100 100\nright 0 0\n");
    EXPECT_EQ(run.exitCode, 0) << tool << ": " << run.err;
    EXPECT_NE(run.out.find(" would make "), std::string::npos) << tool << ": " << run.out;
    EXPECT_NE(run.out.find(" points; at most 1000000 are made"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"objects\":[]"), std::string::npos) << tool << ": " << run.out;
  }
}

TEST(CliConvert, ReplacesReadOnlyLinkedAndLongNamedTargetsSafely) {
  TempFolder folder;
  WriteBytes(folder / "a.ddr", kOnePointDrawing);
  const std::string input = (folder / "a.ddr").string();
  const Bytes old{1, 2, 3};

  WriteBytes(folder / "readonly.ild", old);
  // Once the target is read-only, convert refuses with exit code 1 and leaves its three bytes
  // unchanged.
  chmod((folder / "readonly.ild").c_str(), 0444);
  const CliRun readOnly = RunCli({"convert", input, (folder / "readonly.ild").string()});
  EXPECT_EQ(readOnly.exitCode, 1);
  EXPECT_NE(readOnly.err.find("read-only"), std::string::npos) << readOnly.err;
  EXPECT_EQ(ReadBytes(folder / "readonly.ild"), old);

  WriteBytes(folder / "real.ild", old);
  std::filesystem::create_symlink("real.ild", folder / "link.ild");
  // Converting onto a symbolic link writes the linked file and leaves the link itself in place.
  ASSERT_EQ(RunCli({"convert", input, (folder / "link.ild").string()}).exitCode, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.ild"));
  EXPECT_NE(ReadBytes(folder / "real.ild"), old);

  // The 250-character name is within the usual limit. The saved file matches the one written
  // through the link, since both come from the same input.
  const auto longName = folder / (std::string(246, 'n') + ".ild");
  const CliRun saved = RunCli({"convert", input, longName.string()});
  EXPECT_EQ(saved.exitCode, 0) << saved.err;
  EXPECT_EQ(ReadBytes(longName), ReadBytes(folder / "real.ild"));
}

}  // namespace
}  // namespace ravix
