/*
 * Checks the informational flags. --version prints a three-part version number on stdout. --help,
 * with or without a --workspace before it, exits 0 and prints on stdout exactly the usage text
 * that a run with no command prints on stderr with exit code 2.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/run_cli.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::CliRun;
using testing::RunCli;
using testing::TempFolder;

TEST(CliProgramInfo, VersionAndHelpAnswerOnStdoutAndExitZero) {
  const CliRun version = RunCli({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_THAT(version.out, ::testing::MatchesRegex("ravix-cli [0-9]+\\.[0-9]+\\.[0-9]+\n"));
  EXPECT_EQ(version.err, "");

  // --help prints on stdout the usage that a missing command prints on stderr.
  const CliRun missing = RunCli({});
  EXPECT_EQ(missing.exitCode, 2);
  TempFolder workspace;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"--workspace", workspace.path().string(), "--help"}}) {
    const CliRun help = RunCli(args);
    EXPECT_EQ(help.exitCode, 0) << args.back();
    EXPECT_EQ(help.out, missing.err);
    EXPECT_EQ(help.err, "");
  }
}

}  // namespace
}  // namespace ravix
