/*
 * Turns the desktop program's argument list into ProgramOptions or a problem text, and finds
 * --help or --version before anything else starts. ParseProgramOptions stops at the first bad
 * argument and returns the options read so far with the problem set.
 */
#include "app/program_options.hpp"

#include <algorithm>

#include "core/text_lines.hpp"
#include "core/version.hpp"
#include "core/workspace.hpp"
#include "output/controller_address.hpp"
#include "output/device_names.hpp"

namespace ravix {

ProgramOptionsResult ParseProgramOptions(const std::vector<std::string>& args) {
  ProgramOptionsResult result;
  ProgramOptions& o = result.options;
  o.workspace = ProgramFolder();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--screenshot-minimum") {
      o.screenshotMinimum = true;
      continue;
    }
    // Every option except --screenshot-minimum takes the next argument as its value; an unknown
    // argument ends parsing at once.
    if (arg != "--workspace" && arg != "--screenshot" && arg != "--simulate" &&
        arg != "--controller") {
      result.problem = "unknown argument " + arg;
      return result;
    }
    if (i + 1 >= args.size()) {
      result.problem = "missing value after " + arg;
      return result;
    }
    // A repeated --workspace, --screenshot or --simulate keeps the last value given.
    const std::string& value = args[++i];
    if (arg == "--workspace") {
      o.workspace = value;
    } else if (arg == "--screenshot") {
      o.screenshotFolder = value;
    } else if (arg == "--controller") {
      // The address is only checked here; the text is stored as given.
      if (const auto address = ParseControllerAddress(value); !address.address) {
        result.problem = address.problem;
        return result;
      }
      o.controllers.push_back(value);
    } else {
      const auto count = ParseDecimalInt(value);
      // The count must parse as a decimal integer from 0 to kDeviceNumberCount inclusive.
      if (!count || *count < 0 || *count > kDeviceNumberCount) {
        result.problem = "--simulate takes 0 to 128 controllers";
        return result;
      }
      o.simulate = *count;
    }
  }
  // Checked after the loop, so the two options may come in either order.
  if (o.screenshotMinimum && !o.screenshotFolder)
    result.problem = "--screenshot-minimum needs --screenshot DIR";
  return result;
}

std::optional<std::string> ProgramInfoText(const std::vector<std::string>& args) {
  const auto given = [&](const char* option) {
    return std::find(args.begin(), args.end(), option) != args.end();
  };
  // --help wins over --version. Both match whole arguments anywhere, even as another option's
  // value, so "--workspace --help" prints the usage.
  if (given("--help"))
    return std::string(kProgramUsage) + "\n";
  if (given("--version"))
    return std::string("ravix ") + kVersion + "\n";
  return std::nullopt;
}

}  // namespace ravix
