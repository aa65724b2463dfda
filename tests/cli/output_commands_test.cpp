/*
 * Runs the command-line program through RunCli and checks exit codes and exact stdout or stderr
 * for the shape, devices, frames and play commands. Each test builds an argument vector and runs
 * the program once per case, then compares CliRun's out, err and exitCode. In these cases, 2 marks
 * refused arguments and 1 a file that cannot be read. Input files are written into a TempFolder
 * first, so each test owns its inputs.
 */
#include <gtest/gtest.h>

#include "support/run_cli.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::CliRun;
using testing::RunCli;
using testing::TempFolder;
using testing::WriteBytes;
using testing::WriteText;

TEST(CliShape, PrintsTheGeneratedPoints) {
  struct Case {
    std::vector<std::string> args;
    std::string points;
  };
  // Each case gives the shape arguments and the exact text inside the points array. For example,
  // the line from (0,0) to (30,40) is 50 long, so spacing 10 puts points at distances 10, 20, 30
  // and 40, from (6,8) to (24,32), and neither end is printed. The 50-long line with no --spacing
  // gets points only at 20 and 40. The ellipse with equal x values gives an empty array and still
  // exits with 0.
  for (const Case& c : {
           Case{{"line", "0", "0", "30", "40", "--spacing", "10"}, "[6,8],[12,16],[18,24],[24,32]"},
           Case{{"polygon", "256", "256", "356", "256", "--sides", "4"},
                "[257,355],[156,258],[251,156],[355,250],[257,355]"},
           Case{{"line", "0", "0", "50", "0"}, "[20,0],[40,0]"},
           Case{{"ellipse", "10", "10", "10", "90"}, ""},
       }) {
    std::vector<std::string> args = {"shape"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Stdout must be exactly one JSON object and a newline, so any extra output fails the case.
    EXPECT_EQ(run.out, "{\"type\":\"points\",\"points\":[" + c.points + "]}\n");
  }
  // The ellipse output is long, so only its shape is checked. It starts and ends at [200,130] and
  // passes [100,130], which means the outline closes by repeating its first point.
  const CliRun ellipse =
      RunCli({"shape", "ellipse", "100", "100", "200", "160", "--spacing", "10"});
  EXPECT_EQ(ellipse.out.rfind("{\"type\":\"points\",\"points\":[[200,130],", 0), 0u);
  EXPECT_NE(ellipse.out.find("[100,130]"), std::string::npos);
  EXPECT_NE(ellipse.out.find(",[200,130]]}"), std::string::npos);

  // The refused cases are too few coordinates, an unknown shape, a non-numeric coordinate, zero
  // spacing and a two-sided polygon.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"shape", "line", "0", "0", "1"},
        {"shape", "star", "0", "0", "1", "1"},
        {"shape", "line", "0", "0", "9", "x"},
        {"shape", "line", "0", "0", "9", "9", "--spacing", "0"},
        {"shape", "polygon", "0", "0", "9", "9", "--sides", "2"}}) {
    EXPECT_EQ(RunCli(bad).exitCode, 2) << bad[1];
  }
}

TEST(CliDevices, ListsSimulatedControllers) {
  CliRun run = RunCli({"devices", "--simulate", "2"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\"type\":\"devices\",\"drivers\":[\"ezusb-0\",\"ezusb-1\"],"
            "\"display\":[\"Usb-0\",\"Usb-1\"]}\n");
  // Zero simulated controllers is valid and gives empty arrays, while 129 is refused as an
  // argument error.
  run = RunCli({"devices", "--simulate", "0"});
  EXPECT_EQ(run.out, "{\"type\":\"devices\",\"drivers\":[],\"display\":[]}\n");
  EXPECT_EQ(RunCli({"devices"}).exitCode, 0);  // real USB: whatever is attached, maybe nothing
  EXPECT_EQ(RunCli({"devices", "--simulate", "129"}).exitCode, 2);
}

TEST(CliFrames, PicturePlayerAsTheWindowSendsIt) {
  TempFolder folder;
  // Editor-scale file points (0, 0) white and (128, 128) red, blanked, a vertex.
  WriteBytes(folder / "d.ddr", Bytes{0, 0, 0, 1, 0x00, 128, 128, 2, 2, 0x81});
  // Without --count, the picture player prints only its first line, 6464.
  CliRun run = RunCli({"frames", (folder / "d.ddr").string(), "--player", "picture"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "6464\n");
  // With --count 3, the two lines after the first are equal, so this drawing's frame repeats
  // unchanged.
  run = RunCli({"frames", (folder / "d.ddr").string(), "--player", "picture", "--count", "3"});
  EXPECT_EQ(run.out, "6464\n0f00ffff09037f7f\n0f00ffff09037f7f\n");

  // Builds 50 CRLF-terminated lines that are empty except index 19, which holds 300, and index 25,
  // which holds 7.
  std::string ini;
  for (int i = 0; i < 50; ++i)
    ini += (i == 19 ? "300" : i == 25 ? "7" : "") + std::string("\r\n");
  WriteText(folder / "Ravix.ini", ini);
  // Settings, inversion, colour mode and sliders together change both the first line and the frame
  // bytes compared with the plain run.
  run = RunCli({"frames", (folder / "d.ddr").string(), "--player", "picture", "--count", "2",
                "--settings", (folder / "Ravix.ini").string(), "--invert-x", "--colour", "258",
                "--sliders", "zoom=3,chspeed=9"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "072c\n0f0000ff0903807f\n");

  WriteBytes(folder / "empty.ddr", Bytes{});
  // An empty drawing is not an error and prints nothing, not even the first line.
  run = RunCli({"frames", (folder / "empty.ddr").string(), "--player", "picture"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "");

  const std::string file = (folder / "d.ddr").string();
  // Each refusal gives 2: no --player, an unknown or ilda player, colour 256 (258 passes above)
  // and an unknown slider. A missing file gives 1.
  EXPECT_EQ(RunCli({"frames", file}).exitCode, 2);
  EXPECT_EQ(RunCli({"frames", file, "--player", "nobody"}).exitCode, 2);
  EXPECT_EQ(RunCli({"frames", file, "--player", "ilda"}).exitCode, 2);
  EXPECT_EQ(RunCli({"frames", file, "--player", "picture", "--colour", "256"}).exitCode, 2);
  EXPECT_EQ(RunCli({"frames", file, "--player", "picture", "--sliders", "spin=1"}).exitCode, 2);
  EXPECT_EQ(RunCli({"frames", (folder / "gone.ddr").string(), "--player", "picture"}).exitCode, 1);
}

TEST(CliPlay, PlaysADrawingForTheGivenTime) {
  TempFolder folder;
  WriteBytes(folder / "d.ddr", Bytes{0, 0, 0, 1, 0x80});
  const CliRun run = RunCli({"--workspace", folder.path().string(), "play",
                             (folder / "d.ddr").string(), "--simulate", "1", "--seconds", "1"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // Stdout stays empty and progress goes to stderr, naming the file by its base name.
  EXPECT_EQ(run.err, "start to play drawing...\nplaying d.ddr: 1 s\nOver...\n");
  // Without a controller the play runs and says that nothing is sent.
  const CliRun alone = RunCli({"--workspace", folder.path().string(), "play",
                               (folder / "d.ddr").string(), "--simulate", "0", "--seconds", "0"});
  EXPECT_EQ(alone.exitCode, 0) << alone.err;
  EXPECT_EQ(alone.err,
            "no laser controller found: nothing is sent\nstart to play drawing...\nOver...\n");
  // The .txt path gives 2 although that file does not exist either, so it is refused before any
  // read.
  EXPECT_EQ(RunCli({"play", (folder / "gone.ddr").string(), "--seconds", "0"}).exitCode, 1);
  EXPECT_EQ(RunCli({"play", (folder / "d.txt").string()}).exitCode, 2);
}

}  // namespace
}  // namespace ravix
