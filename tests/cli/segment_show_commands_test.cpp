/*
 * Runs the frames command with the segment player on generated segment text, and the play command
 * on shows whose media player is a shell script that logs each start and then sleeps. Segment
 * builds the text and Frames writes it to s.sec and runs the program. Lines and HexByte then split
 * the printed hex frames into bytes. ShowWorkspace lays out the folders, a settings file naming
 * the script and a show file, and its Starts reads the script's log so that ExpectGone can check
 * every logged process has ended. FIFO cases use RunCliSignalled, so a run that blocks is killed
 * after a deadline instead of hanging.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <sstream>

#include "core/settings_file.hpp"
#include "support/run_cli.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using namespace std::chrono_literals;

using testing::CliRun;
using testing::ReadText;
using testing::RunCli;
using testing::RunCliSignalled;
using testing::TempFolder;
using testing::WriteText;

// A segment of one row (no time limit without ticks) with `effect` as its
// only step, over the point line `points`.
std::string Segment(const std::string& points, const std::string& effect,
                    const std::string& time = "100000") {
  // The row refers to effect E and drawing 0, so the EffectName and DrawingName entries must match
  // those names. Every line ends in CRLF.
  return "[SectionContent]\r\n0|" + time + "|E|257|\r\n[DrawingList]\r\nDrawingName=0\r\n" +
         points + "\r\n[EffectList]\r\nEffectName=E\r\n" + effect + "\r\n";
}

// std::getline drops each '\n'. A trailing newline adds no empty last element, but an empty line
// in the middle stays as an empty string, which later checks rely on.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Each byte is two hex digits, so byte 2 is characters 4 and 5. A line too short for the byte
// makes substr or stoi throw, which fails the test.
int HexByte(const std::string& line, std::size_t byte) {
  return std::stoi(line.substr(byte * 2, 2), nullptr, 16);
}

// Each call overwrites s.sec, and the extra options go after --count.
CliRun Frames(const TempFolder& folder, const std::string& segment, int count,
              std::vector<std::string> options = {}) {
  WriteText(folder / "s.sec", segment);
  std::vector<std::string> args = {"frames",  (folder / "s.sec").string(), "--player", "segment",
                                   "--count", std::to_string(count)};
  args.insert(args.end(), options.begin(), options.end());
  return RunCli(args);
}

TEST(CliFramesSegment, HorizontalMoveAdvancesAtEveryPoint) {
  TempFolder folder;
  const CliRun run =
      Frames(folder, Segment("100,50,0,4,0,0|100,60,0,4,0,0|100,70,0,4,0,128|", "hb:191"), 4);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 4u);
  // The segment player prints the same first line as the picture player.
  EXPECT_EQ(lines[0], "6464");
  EXPECT_EQ(lines[1], "");  // the preview has not taken the row start yet
  // X = 155 - moveX with moveX 1, 2, 3, then 4, 5, 6.
  EXPECT_EQ(lines[2], "05009acd050099c3050098b9");
  // The next frame's byte 2 is 151, which is 155 - 4, so the move keeps advancing by one per
  // point.
  EXPECT_EQ(HexByte(lines[3], 2), 151);
}

TEST(CliFramesSegment, PulsingZoomRunsUpAndBack) {
  TempFolder folder;
  // Drawing point (0, 128) is 128 right of the centre: X = 127 + factor.
  const CliRun run = Frames(folder, Segment("0,128,0,4,0,128|", "zoom:128,128,255"), 2 + 260);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = Lines(run.out);
  std::vector<int> factors;
  for (std::size_t i = 2; i < lines.size(); ++i)
    factors.push_back(HexByte(lines[i], 2) - 127);
  std::vector<int> expected;
  for (int f = 1; f <= 128; ++f)
    expected.push_back(f);
  for (int f = 127; f >= 0; --f)
    expected.push_back(f);
  for (int f = 1; f <= 4; ++f)
    expected.push_back(f);
  EXPECT_EQ(factors, expected);
}

// Point lines hold x, y, z, colour, one more field and flags, so the first point has colour 0 and
// the second colour 6.
TEST(CliFramesSegment, ColourZeroStaysDarkInEveryMode) {
  TempFolder folder;
  const std::string segment = Segment("10,10,0,0,0,0|20,20,0,6,0,128|", "co:255");
  for (const char* mode : {"0", "1", "2", "200", "243", "257", "258", "259", "260"}) {
    const CliRun run = Frames(folder, segment, 4, {"--colour", mode});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << mode;
    // With four bytes per point as in the move test, byte 0 belongs to the first point and byte 4
    // to the second. The colour-0 point stays zero in every mode, and the colour-6 point is
    // non-zero in every mode except 0.
    for (const std::string& frame : {lines[2], lines[3]}) {
      EXPECT_EQ(HexByte(frame, 0), 0) << mode;
      if (std::string(mode) != "0") {
        EXPECT_NE(HexByte(frame, 4), 0) << mode << " " << frame;
      }
    }
  }
}

TEST(CliFramesSegment, TicksEndTheRowAndPointBlanksEveryPoint) {
  TempFolder folder;
  const CliRun run =
      Frames(folder, Segment("10,10,0,4,0,128|", "", "3"), 50, {"--tick-each-write", "--point"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Time 3 with a tick per write allows exactly three frame lines, although 50 were asked for, and
  // --point repeats the single point in each.
  EXPECT_EQ(run.out, "6464\n\n0501f5f5\n0501f5f5\n0501f5f5\n");
  // A row whose time field is not a number is a read failure with exit code 1, not an argument
  // error.
  EXPECT_EQ(Frames(folder, "[SectionContent]\r\n0|x|null|257|\r\n[DrawingList]\r\n", 3).exitCode,
            1);
}

// A workspace whose media player is a stand-in script that logs each start
// with its arguments and then sleeps.
struct ShowWorkspace {
  TempFolder folder;
  // The script logs its pid, its argument count, its first argument in brackets and whether that
  // file exists. exec keeps the logged pid as the sleeping process.
  ShowWorkspace(const std::string& tracks) {
    for (const char* sub : {"Sequence", "Section", "Music"})
      std::filesystem::create_directories(folder / sub);
    const auto player = folder / "player";
    WriteText(player,
              "#!/bin/sh\n"
              "log=\"$(dirname \"$0\")/starts.log\"\n"
              "[ -f \"$1\" ] && found=found || found=missing\n"
              "echo \"$$ $# [$1] $found\" >> \"$log\"\n"
              "exec sleep 60\n");
    // Without the execute bit the script could not be started directly as the media player.
    chmod(player.c_str(), 0755);
    SettingsFile settings;
    settings.SetSettingsLine(kSettingMediaPlayerPath, player.string());
    settings.SaveSettings(folder / "Ravix.ini");
    WriteText(folder / "Music" / "the song.mp3", "x");
    // Track1 holds the given items, while Track2 and Track3 are empty.
    WriteText(folder / "Sequence" / "show.seq",
              "[Music]\r\nthe song.mp3\r\n[Track1]\r\n" + tracks + "\r\n[Track2]\r\n[Track3]\r\n");
  }
  // Plays the show with the workspace named by `root` (the folder by default).
  CliRun Play(std::vector<std::string> extra = {}, std::filesystem::path root = {}) {
    // An empty root means the folder itself. Passing a root lets a run use a relative form of the
    // same workspace.
    if (root.empty())
      root = folder.path();
    std::vector<std::string> args = {"--workspace", root.string(),
                                     "play",        (root / "Sequence" / "show.seq").string(),
                                     "--simulate",  "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCli(args);
  }
  std::vector<std::string> Starts() { return Lines(ReadText(folder / "starts.log")); }
};

void ExpectGone(const std::string& start) {
  // The pid is the first space-separated field of a log line. kill with signal 0 sends nothing and
  // returns -1 when no such process exists.
  const pid_t pid = std::stoi(start.substr(0, start.find(' ')));
  EXPECT_EQ(kill(pid, 0), -1) << "music process " << pid << " left behind";
}

TEST(CliPlayShow, StartsOneMusicProcessAndLeavesNoneWhenTheShowEnds) {
  ShowWorkspace workspace("pause|40");
  const CliRun run = workspace.Play();
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("begin\n"), std::string::npos);
  EXPECT_NE(run.err.find("over\n"), std::string::npos);
  const auto starts = workspace.Starts();
  ASSERT_EQ(starts.size(), 1u);
  const std::string music = (workspace.folder / "Music" / "the song.mp3").string();
  // " 1 [" means the script got exactly one argument, the full music path, and found marks that
  // the file existed.
  EXPECT_NE(starts[0].find(" 1 [" + music + "] found"), std::string::npos) << starts[0];
  ExpectGone(starts[0]);
}

TEST(CliPlayShow, TheMusicIsFoundFromARelativeWorkspace) {
  ShowWorkspace workspace("pause|40");
  const CliRun run = workspace.Play({}, std::filesystem::relative(workspace.folder.path()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto starts = workspace.Starts();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_TRUE(starts[0].ends_with("] found")) << starts[0];
  const std::filesystem::path argument =
      starts[0].substr(starts[0].find('[') + 1, starts[0].rfind(']') - starts[0].find('[') - 1);
  // The path is absolute even though the workspace was given as a relative path.
  EXPECT_TRUE(argument.is_absolute()) << starts[0];
  EXPECT_TRUE(std::filesystem::equivalent(argument, workspace.folder / "Music" / "the song.mp3"));
}

TEST(CliPlayShow, AMediaPlayerThatCannotStartIsReported) {
  ShowWorkspace workspace("pause|40");
  // A shebang naming a missing interpreter makes the start fail. The play still exits with 0 and
  // reports the player's path, ": " and a reason.
  WriteText(workspace.folder / "player", "#!/no/such/shell\n");
  const CliRun run = workspace.Play();
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("cannot start the media player " + (workspace.folder / "player").string() +
                         ": "),
            std::string::npos)
      << run.err;
}

TEST(CliPlayShow, EachMissingItemIsNamedOnce) {
  // The same missing item appears twice, and the warning must appear only once.
  ShowWorkspace workspace("gone.sec|40\r\ngone.sec|40\r\npause|40");
  const CliRun run = workspace.Play();
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string missing = "warning: show item gone.sec not found at " +
                              (workspace.folder / "Section" / "gone.sec").string() +
                              ": its time is dark\n";
  const auto first = run.err.find(missing);
  EXPECT_NE(first, std::string::npos) << run.err;
  // Searching again from just past the first match must find nothing.
  EXPECT_EQ(run.err.find(missing, first + 1), std::string::npos) << run.err;
}

TEST(CliPlayShow, LeavesNoMusicProcessWhenStopped) {
  ShowWorkspace workspace("pause|100000");
  // The 100000 pause outlasts --seconds 1, so the time limit stops the play, and the music process
  // must end as well.
  const CliRun run = workspace.Play({"--seconds", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto starts = workspace.Starts();
  ASSERT_EQ(starts.size(), 1u);
  ExpectGone(starts[0]);
}

// A FIFO named like a segment: nothing ever writes to it.
std::string MakeSegmentFifo(const ShowWorkspace& workspace) {
  const auto fifo = workspace.folder / "Section" / "x.sec";
  // EXPECT rather than ASSERT, so the helper still returns the path and the test goes on.
  EXPECT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  return fifo.string();
}

TEST(CliHostileFiles, AFifoNamedLikeASegmentBlocksNeitherFramesNorAShow) {
  ShowWorkspace workspace("x.sec|100000");
  const std::string fifo = MakeSegmentFifo(workspace);
  const std::string root = workspace.folder.path().string();
  // If the run is still going at 1500 ms, SIGKILL ends it and afterSignal is set. Here it must
  // exit by itself with 1 and report that the FIFO is not a regular file.
  const CliRun frames = RunCliSignalled(
      {"--workspace", root, "frames", fifo, "--player", "segment"}, SIGKILL, 1500ms);
  EXPECT_FALSE(frames.afterSignal) << "blocked on the FIFO";
  EXPECT_EQ(frames.exitCode, 1);
  EXPECT_NE(frames.err.find("not a regular file"), std::string::npos) << frames.err;

  const auto start = std::chrono::steady_clock::now();
  // The show's only item is the FIFO. It must play the whole 2 seconds, with its time dark, and
  // end by itself before the 5 s kill.
  const CliRun show = RunCliSignalled({"--workspace", root, "play", root + "/Sequence/show.seq",
                                       "--simulate", "1", "--seconds", "2"},
                                      SIGKILL, 5s);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(show.afterSignal) << "blocked on the FIFO";
  EXPECT_EQ(show.exitCode, 0) << show.err;
  EXPECT_GE(took, 2s);
}

TEST(CliPlay, CtrlCAndTerminationEndAPlayAtOnceAndStopIt) {
  struct Material {
    const char* file;
    const char* endLine;  // what the play says once stopped; a show only ends its music
  };
  const Material materials[] = {{"d.ddr", "Over...\n"}, {"Sequence/show.seq", "\n"}};
  // Each pair of signal and material gets a fresh workspace, so starts.log holds only that run's
  // starts.
  for (const int signal : {SIGINT, SIGTERM}) {
    for (const Material& material : materials) {
      ShowWorkspace workspace("x.sec|100000");  // the show's item is a FIFO
      MakeSegmentFifo(workspace);
      testing::WriteBytes(workspace.folder / "d.ddr", Bytes{0, 0, 0, 1, 0x80});
      const std::string root = workspace.folder.path().string();
      // The signal comes at 1500 ms into a 60-second play. The play must then end within 1000 ms
      // with exit code 0, print its end line, and leave no music process.
      const CliRun run = RunCliSignalled({"--workspace", root, "play", root + "/" + material.file,
                                          "--simulate", "1", "--seconds", "60"},
                                         signal, 1500ms);
      const std::string what = std::string(material.file) + " signal " + std::to_string(signal);
      ASSERT_TRUE(run.afterSignal) << what << " ended early: " << run.err;
      EXPECT_LT(*run.afterSignal, 1000ms) << what;
      EXPECT_EQ(run.exitCode, 0) << what << ": " << run.err;
      EXPECT_TRUE(run.err.ends_with(material.endLine)) << what << ": " << run.err;
      for (const std::string& start : workspace.Starts())
        ExpectGone(start);
    }
  }
}

}  // namespace
}  // namespace ravix
