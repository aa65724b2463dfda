#include <gtest/gtest.h>

#include "support/run_cli.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::CliRun;
using testing::RunCli;
using testing::TempFolder;

// With no controller, a play wakes for the tick of its clock (every 5 ms) and
// not to look again: each of its threads waits at most once per tick.
TEST(CliPlayWaits, WithNoControllerEachThreadWakesAtMostOncePerTick) {
  TempFolder folder;
  const std::string root = folder.path().string();
  ASSERT_EQ(RunCli({"demo-workspace", root}).exitCode, 0);
  constexpr long kSeconds = 2;
  constexpr long kTicksPerSecond = 200;
  // Starting, reading and ending wait besides, more so in sanitizer builds on
  // a busy machine. Players that poll wait several times as often.
  constexpr long kStartAndEnd = 400;
  struct Case {
    const char* file;
    long threads;  // the command's loop and the players
  };
  const Case cases[] = {{"/Sequence/demo.seq", 4}, {"/Section/demo.sec", 2}};
  for (const Case& c : cases) {
    const CliRun run = RunCli({"--workspace", root, "play", root + c.file, "--simulate", "0",
                               "--seconds", std::to_string(kSeconds)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_LE(run.waits, c.threads * kTicksPerSecond * kSeconds + kStartAndEnd) << c.file;
  }
}

}  // namespace
}  // namespace ravix
