/*
 * Tests finding and running the program that plays segment music. MediaPlayer holds a program path
 * with its name and folder. StartMusic launches it as a child process whose pid goes into a
 * PlayControl, and StopPlay ends and reaps that process. A shell script records its arguments,
 * working folder and pid beside itself so the tests can check what the player received. Failed
 * starts return a MusicStart whose error names the program.
 */
#include "segments/media_player.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

void WriteExecutable(const std::filesystem::path& path, const std::string& text) {
  WriteText(path, text);
  // Mode 0755 makes the script runnable; without it a start fails as it does for the plain file
  // below.
  chmod(path.c_str(), 0755);
}

// A stand-in player: writes its pid, its folder and one line per argument
// beside itself, then sleeps as the process that was started.
std::filesystem::path WriteStandInPlayer(const TempFolder& folder) {
  // The space in the name checks that the program path reaches exec whole.
  const auto path = folder / "stand-in player";
  // Each argument is printed in brackets on its own line so its bounds show. The files are written
  // under temporary names and renamed last, so a reader never sees them half written. exec keeps
  // the started pid, so the stop's signal reaches the sleeping process.
  WriteExecutable(path,
                  "#!/bin/sh\n"
                  "for a in \"$@\"; do echo \"[$a]\"; done > args.tmp\n"
                  "pwd >> args.tmp\n"
                  "echo $$ > pid.tmp\n"
                  "mv args.tmp args.txt; mv pid.tmp pid.txt\n"
                  "exec sleep 60\n");
  return path;
}

bool WaitForFile(const std::filesystem::path& path) {
  // Polls up to 500 times at 10 ms, about five seconds, before giving up.
  for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return std::filesystem::exists(path);
}

TEST(MediaPlayer, StartsOneProcessWithTheMusicAsOneArgumentAndReapsIt) {
  TempFolder folder;
  const MediaPlayer player = MediaPlayer::AtPath(WriteStandInPlayer(folder));
  EXPECT_EQ(player.name, "stand-in player");
  PlayControl control;
  // Spaces, a semicolon and $( ) must arrive as one unchanged argument, which shows nothing splits
  // or expands the name.
  const std::filesystem::path music = folder / "my song; $(rm -rf x).mp3";
  ASSERT_TRUE(StartMusic(control, player, music));
  const pid_t pid = control.musicProcess;
  EXPECT_GT(pid, 0);
  // A second start while a music process is recorded is refused.
  EXPECT_FALSE(StartMusic(control, player, music)) << "one music process at a time";

  ASSERT_TRUE(WaitForFile(folder / "pid.txt"));
  EXPECT_EQ(ReadText(folder / "args.txt"),
            std::string("[") + music.string() + "]\n" + folder.path().string() + "\n");
  EXPECT_EQ(ReadText(folder / "pid.txt"), std::to_string(pid) + "\n");

  StopPlay(control);
  EXPECT_TRUE(control.stopRequested);
  EXPECT_EQ(control.musicProcess, 0);
  // Signal 0 only tests existence; ESRCH means the pid is gone, which happens only once the child
  // has been waited for.
  EXPECT_EQ(kill(pid, 0), -1) << "killed and reaped, no zombie left";
  EXPECT_EQ(errno, ESRCH);
}

TEST(MediaPlayer, ChoosesTheConfiguredPathElseAPlayerOnPath) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "bin1");
  std::filesystem::create_directories(folder / "bin2");
  WriteText(folder / "bin1" / "mpv", "not executable");
  WriteExecutable(folder / "bin2" / "mpv", "#!/bin/sh\n");
  WriteExecutable(folder / "bin1" / "mplayer", "#!/bin/sh\n");
  // The search passes a missing folder and an empty entry, and bin1's mpv lacks execute
  // permission, so bin1's mplayer competes with bin2's runnable mpv.
  const std::string searchPath = (folder / "none").string() + "::" + (folder / "bin1").string() +
                                 ":" + (folder / "bin2").string();

  const auto found = FindPlayerOnPath(searchPath);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->program, folder / "bin2" / "mpv");  // the first name wins, where it runs
  EXPECT_EQ(found->name, "mpv");
  EXPECT_EQ(found->folder, folder / "bin2");
  // A path with no player gives nothing.
  EXPECT_FALSE(FindPlayerOnPath((folder / "none").string()));

  const auto configured = ChooseMediaPlayer((folder / "bin1" / "mplayer").string(), found);
  ASSERT_TRUE(configured);
  EXPECT_EQ(configured->program, folder / "bin1" / "mplayer");
  // A configured path that does not exist falls back to the player found on the path.
  EXPECT_EQ(ChooseMediaPlayer((folder / "gone").string(), found)->program, found->program);
  // With no configured path and nothing found, no player is chosen.
  EXPECT_FALSE(ChooseMediaPlayer("", std::nullopt));
  // A configured file that cannot run gives way to one that can; alone, it is
  // kept so that its failing start is reported.
  const std::string notExecutable = (folder / "bin1" / "mpv").string();
  EXPECT_EQ(ChooseMediaPlayer(notExecutable, found)->program, found->program);
  EXPECT_EQ(ChooseMediaPlayer(notExecutable, std::nullopt)->program, notExecutable);
}

TEST(MediaPlayer, TheMusicReachesThePlayerAsAnAbsolutePath) {
  TempFolder folder;
  const std::filesystem::path here = std::filesystem::current_path();
  // The program is given relative to the current folder; AtPath must make it absolute.
  const auto player =
      MediaPlayer::AtPath(std::filesystem::relative(WriteStandInPlayer(folder), here));
  EXPECT_TRUE(player.program.is_absolute());
  EXPECT_TRUE(std::filesystem::equivalent(player.program, folder / "stand-in player"));
  // Names beginning with dashes are included because an absolute path starts with "/", so the
  // player cannot take them as options.
  for (const char* name : {"song.mp3", "-song.mp3", "--help"}) {
    WriteText(folder / name, "x");
    std::filesystem::remove(folder / "pid.txt");
    PlayControl control;
    ASSERT_TRUE(StartMusic(control, player, std::filesystem::relative(folder / name, here)))
        << name;
    ASSERT_TRUE(WaitForFile(folder / "pid.txt")) << name;
    const std::string args = ReadText(folder / "args.txt");
    // Takes the first line without its surrounding brackets.
    const std::filesystem::path argument = args.substr(1, args.find("]\n") - 1);
    EXPECT_TRUE(argument.is_absolute()) << args;
    EXPECT_TRUE(std::filesystem::equivalent(argument, folder / name)) << args;
    StopPlay(control);
  }
}

TEST(MediaPlayer, StartsNothingWithoutMusicAndSaysWhyAStartFailed) {
  TempFolder folder;
  WriteText(folder / "plain file", "not a program");
  WriteExecutable(folder / "bad interpreter", "#!/no/such/shell\n");
  // A file with no interpreter line, one with a missing interpreter, and a missing file: each
  // error starts with the fixed prefix and the path, and no process is recorded.
  for (const char* name : {"plain file", "bad interpreter", "missing"}) {
    PlayControl control;
    const MusicStart start =
        StartMusic(control, MediaPlayer::AtPath(folder / name), folder / "a.mp3");
    EXPECT_FALSE(start) << name;
    EXPECT_EQ(start.error.rfind("cannot start the media player " + (folder / name).string(), 0), 0u)
        << start.error;
    EXPECT_EQ(control.musicProcess, 0);
  }
  PlayControl control;
  // An empty music path starts nothing and is not an error.
  const MusicStart none = StartMusic(control, MediaPlayer::AtPath(folder / "plain file"), "");
  EXPECT_FALSE(none);
  EXPECT_EQ(none.error, "") << "no music is no failure";
  EndMusicProcess(control);  // nothing to end
}

}  // namespace
}  // namespace ravix
