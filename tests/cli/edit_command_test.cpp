/*
 * Drives the edit command with a script on standard input, one action per line, and checks the
 * single JSON line it prints at the end. That line holds the objects, the selected points as
 * object and point indices, the undo index and the editor's messages in order. The Edit helper
 * runs each script in a given workspace folder, so editor settings start from their initial
 * values. Scripts pick tools, click with either button, press keys, run named operations, rotate
 * and set point spacing. A malformed line fails the whole run with exit code 2, and nothing is
 * saved.
 */
#include <gtest/gtest.h>

#include "support/run_cli.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::CliRun;
using testing::ReadBytes;
using testing::RunCli;
using testing::TempFolder;
using testing::WriteBytes;

// The run in an empty workspace, so that the editor settings have their
// initial values.
CliRun Edit(const TempFolder& workspace, std::vector<std::string> args, const std::string& script) {
  // The global --workspace option goes ahead of the command word, and the caller's own arguments
  // follow edit.
  args.insert(args.begin(), {"--workspace", workspace.path().string(), "edit"});
  return RunCli(args, script);
}

TEST(CliEdit, LinesSelectionUndoIndexAndMessages) {
  TempFolder workspace;
  // Comment lines, blank lines and a CRLF ending are all accepted. With ctrl held, the click at
  // (180, 130) is kept level with the first one, giving (180, 100). The select click at (181, 99)
  // then picks that point, object 0 point 1.
  const CliRun run = Edit(workspace, {},
                          "# a comment\n"
                          "tool line2p\n"
                          "left 100 100\n"
                          "\n"
                          "left 180 130 ctrl\r\n"
                          "right 0 0\n"
                          "tool selectp\n"
                          "left 181 99\n"
                          "key U\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\"type\":\"edit\",\"objects\":[[[100,100,2,4,1],[180,100,0,4,0]]],"
            "\"selection\":[[0,1]],\"undoIndex\":0,\"messages\":[\"Auto create a new drawing\","
            "\"L Line,draw a line by two endpoint. Press Ctrl draw horizontal or vertical line\","
            "\"SelectPoint click a point or click space to drag a box,rightclick to cancle\","
            "\"U _undo !\"]}\n");
}

TEST(CliEdit, ScaleRainbowAndRotate) {
  TempFolder workspace;
  const CliRun run = Edit(workspace, {},
                          "pointspace 100\n"
                          "tool linemp\n"
                          "left 200 200\n"
                          "left 300 300\n"
                          "right 0 0\n"
                          "op selectall\n"
                          "tool scale\n"
                          "left 200 200\n"
                          "move 10 10\n"
                          "left 225 300\n"
                          "op rainbow\n"
                          "rotate 180 centre 100 100\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Scaled to (200, 200), (250, 400); rotated half a turn about (200, 200),
  // where pi as 3.1415926 leaves x just below 150.
  EXPECT_NE(run.out.find("\"objects\":[[[200,200,2,3,1],[149,0,2,4,0]]]"), std::string::npos)
      << run.out;
  // After op selectall both points of object 0 stay selected through the scale, rainbow and rotate
  // steps.
  EXPECT_NE(run.out.find("\"selection\":[[0,0],[0,1]],\"undoIndex\":2"), std::string::npos);
}

TEST(CliEdit, OneUndoAfter401Steps) {
  TempFolder workspace;
  std::string script = "tool point\n";
  for (int i = 0; i < 401; ++i)
    script += "left " + std::to_string(i) + " 7\n";
  script += "op undo\n";
  const CliRun run = Edit(workspace, {}, script);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // After 401 single-point objects and one undo, the last object left is the point clicked at x
  // 399, so exactly the final step was undone; the undo index reported is 398.
  EXPECT_NE(run.out.find("[[399,7,3,4,1]]],\"selection\":[],\"undoIndex\":398,"),
            std::string::npos);
}

TEST(CliEdit, OpensAndSavesAtDoubleScale) {
  TempFolder workspace;
  WriteBytes(workspace / "in.ddr", Bytes{10, 20, 2, 5, 0x01, 30, 40, 0, 5, 0x80});
  const CliRun run =
      Edit(workspace, {(workspace / "in.ddr").string(), "-o", (workspace / "out.ddr").string()},
           "op selectall\n"
           "tool move\n"
           "left 0 0\n"
           "left 500 -100\n"
           "op new\n"  // the question is answered No
           "op undo\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\"type\":\"edit\",\"objects\":[],\"selection\":[],\"undoIndex\":-1,"
            "\"messages\":[\"Auto create a new drawing\","
            "\"SelectAll the blanking staus of selected objects have been changed...\","
            "\"M Move move selected objects...\",\"Create a new drawing\"]}\n");
  // After op new and the undo the drawing holds no objects, and such a drawing is saved as zero
  // bytes.
  EXPECT_EQ(ReadBytes(workspace / "out.ddr"), Bytes{});

  // The same edit without op new. The input is read at double scale, so its points start at (20,
  // 40) and (60, 80). The move adds 500 to x and, with the second click held to y 0, nothing to y.
  const CliRun moved =
      Edit(workspace, {(workspace / "in.ddr").string(), "-o", (workspace / "out.ddr").string()},
           "op selectall\ntool move\nleft 0 0\nleft 500 -100\n");
  EXPECT_EQ(moved.exitCode, 0) << moved.err;
  // The held cursor takes the second click at the canvas edge, y 0; the points
  // moved beyond x 510 are limited when written.
  EXPECT_NE(moved.out.find("[[[520,40,2,5,1],[560,80,0,5,0]]]"), std::string::npos);
  // Written back at half scale, x 520 and 560 would be 260 and 280, and both are limited to 255,
  // while y returns to 20 and 40.
  EXPECT_EQ(ReadBytes(workspace / "out.ddr"), (Bytes{255, 20, 2, 5, 0x01, 255, 40, 0, 5, 0x80}));
}

TEST(CliEdit, BadLinesAreUsageErrorsAndNothingIsSaved) {
  TempFolder workspace;
  const char* badScripts[] = {
      "tool line2p\nleft 1 2\nfly away\n",     "tool line2p\nleft 1 2\nleft 1\n",
      "tool line2p\nleft 1 2\nkey Tab\n",      "tool line2p\nleft 1 2\ncolour 256\n",
      "tool line2p\nleft 1 2\nop paint\n",     "tool line2p\nleft 1 2\nrotate 90 centre 1\n",
      "tool line2p\nleft 1 2\nleft 1 2 alt\n",
  };
  // Each script fails on its third line: an unknown command, a missing coordinate, an unsupported
  // key, colour 256, an unknown operation, a centre with one coordinate, or an unknown modifier.
  // The error names that line, and out.ddr is never created, not even with the first click's work.
  for (const char* script : badScripts) {
    SCOPED_TRACE(script);
    const CliRun run = Edit(workspace, {"-o", (workspace / "out.ddr").string()}, script);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("line 3"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(workspace / "out.ddr"));
  }
  // An input file that cannot be read is a runtime failure, exit code 1, not a usage error.
  EXPECT_EQ(Edit(workspace, {(workspace / "missing.ddr").string()}, "").exitCode, 1);
}

}  // namespace
}  // namespace ravix
