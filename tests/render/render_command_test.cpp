#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_cli.hpp"
#include "support/temp_folder.hpp"

namespace ravix::testing {
namespace {

TEST(RenderCommand, RefusesWhatCannotBeRenderedAndWritesNothing) {
  TempFolder folder;
  WriteText(folder / "line.ddr", "");
  WriteText(folder / "broken.sec", "not a segment\n");
  const auto out = (folder / "out").string() + "/";
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string errorPart;
  };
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
      {{"render", (folder / "broken.sec").string(), "-o", out}, 1, "ravix-cli: "},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args[1] << ": " << run.err;
    EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "out")) << c.args[1];
  }
}

}  // namespace
}  // namespace ravix::testing
