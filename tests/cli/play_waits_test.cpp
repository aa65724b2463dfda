#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_cli.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::CliRun;
using testing::RunCli;
using testing::TempFolder;

// With no controller, a play wakes for the tick of its clock (every 5 ms) and
// not to look again: a segment's two threads wait at most once per tick each.
// A show's tracks that reach nobody sleep through their items, and only the
// command's loop wakes, to notice the show's end.
TEST(CliPlayWaits, WithNoControllerThreadsWakeOnlyForTheirClocks) {
  TempFolder folder;
  const std::string root = folder.path().string();
  ASSERT_EQ(RunCli({"demo-workspace", root}).exitCode, 0);
  // No media player's waits are counted: without its music file the show plays none.
  ASSERT_TRUE(std::filesystem::remove(folder.path() / "Music" / "demo.wav"));
  constexpr long kSeconds = 2;
  // Starting, reading and ending wait besides, more so in sanitizer builds on
  // a busy machine. Players that poll wait several times as often.
  constexpr long kStartAndEnd = 400;
  struct Case {
    const char* file;
    long wakesPerSecond;
  };
  const Case cases[] = {
      {"/Sequence/demo.seq", 50},      // the display's look for the end, every 20 ms
      {"/Section/demo.sec", 2 * 200},  // the command's loop and the player, every tick
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli({"--workspace", root, "play", root + c.file, "--simulate", "0",
                               "--seconds", std::to_string(kSeconds)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_LE(run.waits, c.wakesPerSecond * kSeconds + kStartAndEnd) << c.file;
  }
}

}  // namespace
}  // namespace ravix
