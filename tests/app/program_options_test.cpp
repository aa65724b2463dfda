/*
 * Checks the command-line parser. A full set of valid options gives an empty problem and every
 * value, with repeated --controller values kept in order. Each bad input gives one exact message.
 * --help and --version are found anywhere in the arguments, and --help wins over --version.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/program_options.hpp"

namespace ravix {
namespace {

TEST(ProgramOptions, ParsesValuesAndNamesTheProblem) {
  const ProgramOptionsResult sound = ParseProgramOptions(
      {"--simulate", "128", "--workspace", "/tmp/w", "--controller", "etherdream:10.0.0.2",
       "--screenshot", "/tmp/shots", "--controller", "etherdream:[::1]:7000"});
  EXPECT_EQ(sound.problem, "");
  EXPECT_EQ(sound.options.simulate, 128);
  EXPECT_EQ(sound.options.controllers,
            (std::vector<std::string>{"etherdream:10.0.0.2", "etherdream:[::1]:7000"}));
  EXPECT_EQ(sound.options.workspace, "/tmp/w");
  EXPECT_EQ(sound.options.screenshotFolder, "/tmp/shots");
  EXPECT_FALSE(sound.options.screenshotMinimum);
  // --screenshot-minimum is accepted before the --screenshot it depends on.
  EXPECT_TRUE(
      ParseProgramOptions({"--screenshot-minimum", "--screenshot", "s"}).options.screenshotMinimum);

  const struct {
    std::vector<std::string> args;
    const char* problem;
  } bad[] = {
      {{"--simulate", "129"}, "--simulate takes 0 to 128 controllers"},
      {{"--simulate", "-1"}, "--simulate takes 0 to 128 controllers"},
      {{"--workspace"}, "missing value after --workspace"},
      {{"--simulate", "1", "extra"}, "unknown argument extra"},
      {{"--screenshot-minimum"}, "--screenshot-minimum needs --screenshot DIR"},
      {{"--controller", "laser:10.0.0.2"},
       "--controller laser:10.0.0.2: KIND is etherdream or idn"},
  };
  // The last argument of each case is printed so a failing case can be told apart.
  for (const auto& c : bad)
    EXPECT_EQ(ParseProgramOptions(c.args).problem, c.problem) << c.args.back();
}

TEST(ProgramOptions, HelpOrVersionAnywhereReplacesTheProgram) {
  EXPECT_THAT(ProgramInfoText({"--version"}).value_or(""),
              ::testing::MatchesRegex("ravix [0-9]+\\.[0-9]+\\.[0-9]+\n"));
  const std::string usage = std::string(kProgramUsage) + "\n";
  EXPECT_EQ(ProgramInfoText({"--workspace", "w", "--help"}), usage);
  // --help wins even when --version comes first.
  EXPECT_EQ(ProgramInfoText({"--version", "--help"}), usage);
  // nullopt means the program runs normally instead of printing text.
  EXPECT_EQ(ProgramInfoText({"--simulate", "2"}), std::nullopt);
  EXPECT_EQ(ProgramInfoText({}), std::nullopt);
}

}  // namespace
}  // namespace ravix
