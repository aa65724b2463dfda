#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ravix {

// The desktop program's command line.
struct ProgramOptions {
  // The root folder: "--workspace DIR", else the program's own folder.
  std::filesystem::path workspace;
  // "--simulate N": N simulated controllers in place of the USB driver; no
  // network controller is discovered then.
  std::optional<int> simulate;
  // "--controller KIND:HOST[:PORT]", repeatable: network controllers given by
  // address, beside those found.
  std::vector<std::string> controllers;
  // "--screenshot DIR": shows every window, saves a PNG of each into DIR and
  // closes the program.
  std::optional<std::filesystem::path> screenshotFolder;
  // "--screenshot-minimum": each window is shrunk to its minimum size before
  // it is saved.
  bool screenshotMinimum = false;
};

struct ProgramOptionsResult {
  ProgramOptions options;
  std::string problem;  // empty when the command line is sound
};

ProgramOptionsResult ParseProgramOptions(const std::vector<std::string>& args);

// "--help" or "--version" anywhere on the command line: the text to print on
// stdout in place of starting the program.
std::optional<std::string> ProgramInfoText(const std::vector<std::string>& args);

inline constexpr const char* kProgramUsage =
    "usage: ravix [--workspace DIR] [--simulate N] [--controller KIND:HOST[:PORT]]...\n"
    "             [--screenshot DIR [--screenshot-minimum]]\n"
    "       ravix --version | --help";

}  // namespace ravix
